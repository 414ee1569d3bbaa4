#pragma once
// The program's dialogs answer for the engine: its messages, questions, confirmations and
// progress go to the dialogs the program made at start, or, where the engine is used
// without them, to ones made for the occasion.
class QObject;
class Tfilinfoform;

// From now on the engine shows and asks through the dialogs. Called at the program's
// start, and by anything else that runs an engine with its dialogs.
void useDialogsInEngine();

// The properties dialog the engine fills for engine: the program's, else one that is
// owned by the active window (if any) and goes at the latest with engine.
Tfilinfoform *propertiesDialog(QObject *engine);
