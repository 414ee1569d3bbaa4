#pragma once
// Opens the calendar window and gives it the main window's folders and services.
class Tmainform;

void visKalenderExecute(Tmainform &main);
