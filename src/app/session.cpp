/*
 * Decides from three environment variables whether a display exists. One overload takes the
 * values, so it can be tested, and the other reads them from the process.
 */
#include "session.h"

#include <QtGlobal>

bool graphicalSessionAvailable(const QByteArray &display, const QByteArray &waylandDisplay,
                               const QByteArray &qpaPlatform)
{
    // Any one non-empty value is enough. qgetenv returns empty for an unset variable, so unset and
    // empty count alike.
    return !display.isEmpty() || !waylandDisplay.isEmpty() || !qpaPlatform.isEmpty();
}

bool graphicalSessionAvailable()
{
    return graphicalSessionAvailable(qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"), qgetenv("QT_QPA_PLATFORM"));
}

QString noGraphicalSessionText()
{
    return QStringLiteral("Vedrolin kræver en grafisk session: hverken DISPLAY eller WAYLAND_DISPLAY er sat.");
}
