#pragma once
// Opens the picture gallery and gives it the main window's path box, settings and services.
class Tmainform;

void showGalleryExecute(Tmainform &main);
