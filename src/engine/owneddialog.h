#pragma once
// The program creates its dialogs at start and the main window owns them. An engine used
// without them makes the one it needs, and that dialog goes with the engine that made it.
#include <QObject>

#include <memory>

template <class Dialog>
Dialog *programOrOwnDialog(QObject *engine)
{
    if (Dialog *dialog = Dialog::instance())
        return dialog;
    auto *dialog = new Dialog(nullptr);
    QObject::connect(engine, &QObject::destroyed, dialog, [dialog] { delete dialog; });
    return dialog;
}

// For one question: the program's dialog, or one held by own for as long as the caller
// keeps own.
template <class Dialog>
Dialog *programOrOwnDialog(std::unique_ptr<Dialog> &own)
{
    if (Dialog *dialog = Dialog::instance())
        return dialog;
    own = std::make_unique<Dialog>(nullptr);
    return own.get();
}
