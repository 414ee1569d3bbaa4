#include "vedrolinapp.h"

#include <QMessageBox>

#include <cstdio>
#include <exception>

QString unexpectedErrorText(const QString &what)
{
    QString text = QStringLiteral("Der opstod en uventet fejl. Handlingen blev afbrudt.");
    if (!what.isEmpty())
        text += QStringLiteral("\n\n") + what;
    return text;
}

VedrolinApplication::VedrolinApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool VedrolinApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        report(unexpectedErrorText(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        report(unexpectedErrorText({}));
    }
    return false;
}

void VedrolinApplication::report(const QString &text)
{
    // The message box runs its own event loop; a fault that repeats inside it (a paint
    // handler, say) must not stack up boxes, so while one is shown the rest go to stderr.
    if (m_reporting) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return;
    }
    m_reporting = true;
    if (onReport)
        onReport(text);
    else
        QMessageBox::critical(nullptr, QStringLiteral("Vedrolin"), text);
    m_reporting = false;
}
