#pragma once
// The program creates its dialogs at start and the main window owns them. An engine used
// without them makes the one it needs, and that dialog goes with the engine that made it.
#include <QObject>

template <class Dialog>
Dialog *programOrOwnDialog(QObject *engine)
{
    if (Dialog *dialog = Dialog::instance())
        return dialog;
    auto *dialog = new Dialog(nullptr);
    QObject::connect(engine, &QObject::destroyed, dialog, [dialog] { delete dialog; });
    return dialog;
}
