#pragma once
// The program's dialogs answer for the engine: its messages, questions, confirmations and
// progress go to the dialogs the program made at start, or, where the engine is used
// without them, to ones made for the occasion.
class EngineUi;
class QObject;
class Tfilinfoform;

// What an engine shows and asks through the dialogs: the main window puts it into the
// context it hands its explorers' engines, as does anything else that runs an engine with
// its dialogs.
EngineUi *engineDialogs();

// The properties dialog the engine fills for engine: the program's, else one that is
// owned by the active window (if any) and goes at the latest with engine.
Tfilinfoform *propertiesDialog(QObject *engine);
