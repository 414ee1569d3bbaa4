#pragma once
// The program's start and run: application, style, main window, dialog singletons, loop.
int runVedrolin(int argc, char *argv[]);

class QString;
class QWidget;
class Tmainform;
namespace platform {
struct Environment;
class InstanceChannel;
} // namespace platform

// The message shown, before anything is written, when C: is a folder of the drive table
// that does not exist; empty when C: is there.
QString systemDriveProblem(const platform::Environment &env, const QString &iniPath);

// The ten dialogs that live for the whole run, in the order they are created.
void createDialogSingletons(QWidget *mainWindow);

// A later start hands its paths over the channel: they open in new explorers here and the
// main window comes forward.
void takeLaterStarts(Tmainform &mainform, platform::InstanceChannel &channel);
