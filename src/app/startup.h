#pragma once
// The program's start and run: application, style, main window, dialog singletons, loop.
int runVedrolin(int argc, char *argv[]);

class QWidget;
// The ten dialogs that live for the whole run, in the order they are created.
void createDialogSingletons(QWidget *mainWindow);
