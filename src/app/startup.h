#pragma once
// The program's start and run: application, style, main window, dialog singletons, loop.
int runVedrolin(int argc, char *argv[]);
