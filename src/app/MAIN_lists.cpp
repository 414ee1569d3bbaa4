// The main window's persistent lists: created at start, loaded at first show, saved and
// freed at shutdown.
#include "MAIN.h"

void Tmainform::createPersistentLists()
{
    // historieDir, FavDir, FavFiler, then the program menu, then findDir, findFiler, dosFiler.
}

void Tmainform::loadPersistentLists()
{
    // FavDir, FavFiler and dosFiler from their files; the history waits for the user's command.
}

void Tmainform::savePersistentLists()
{
    // FavDir and FavFiler.
}

void Tmainform::freePersistentLists()
{
    // FavDir, FavFiler, findDir, findFiler, dosFiler.
}
