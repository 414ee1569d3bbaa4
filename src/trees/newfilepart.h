#pragma once
// New files and folders in the folder the trees stand at, numbered when the name is taken.
#include "treestate.h"

struct EngineContext;
class TMakeStrukturer;

class NewFilePart
{
public:
    NewFilePart(TreeState &state, TMakeStrukturer &trees, const EngineContext &context);

    // Creates aFilename in FilMappe (aFiltype 0: a new file, with a start content for
    // ".html", ".asp", ".wsf"; 1, 2, 3: the film, music or picture list of the selected
    // files), numbered when the name is taken, and selects it. True when written.
    bool SkrivTekstfil(const QString &aFilename, int aFiltype);
    // Creates a new folder in the current folder; -> its path, empty when none was made.
    QString NyMappe(const QString &mappeNavn);

private:
    TreeState &m_state;
    TMakeStrukturer &m_trees;
    const EngineContext &m_context;
};
