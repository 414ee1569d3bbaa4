#pragma once
// The class list of the WMI window and the names built from a class, free of any window.
#include <QString>
#include <QStringList>

namespace wmiclasses {

// A plain class name (letters, digits, underscores, not starting with a digit): the only
// kind that is handed to a script or becomes a file name.
bool isClassName(const QString &name);

// The classes of the lines of classes.txt: a last empty line dropped, blanks around a
// name ignored, and any line that is not a plain class name left out.
QStringList classList(QStringList lines);

// The script written for a class: "Win32_Process.vbs", or "Win32_Process_Html.vbs".
QString scriptFileName(const QString &className, bool html);

} // namespace wmiclasses
