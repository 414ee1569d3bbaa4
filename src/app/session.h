#pragma once
// Whether the program can show its windows at all.
#include <QByteArray>
#include <QString>

// True when an X or Wayland display is named, or Qt is told which platform to use (the
// offscreen platform of the tests, for example).
bool graphicalSessionAvailable(const QByteArray &display, const QByteArray &waylandDisplay,
                               const QByteArray &qpaPlatform);

// The same from the process environment.
bool graphicalSessionAvailable();

// The one line said instead of Qt's abort when there is no display.
QString noGraphicalSessionText();
