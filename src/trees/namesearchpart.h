#pragma once
// The explorer's name search: the folders and files below a folder whose names contain a
// text, told through engineEvents() while the main window's panel shows the progress.
#include "findpanel.h"

#include <QString>

struct EngineContext;

class NameSearchPart
{
public:
    // context: what messages are shown through.
    explicit NameSearchPart(const EngineContext &context) : m_context(context) {}
    // The panel the search fills; its owner points it at its own controls.
    TFindPanel &panel() { return m_panel; }
    // Fills the name-search panel with the folders and files below iMappe whose names
    // contain elementS.
    void findElement(const QString &iMappe, const QString &elementS);

private:
    const EngineContext &m_context;
    TFindPanel m_panel;
};
