/*
 * Keeps the program records in Prog with a parallel icon list: every add, remove and swap touches
 * both, so an index means the same entry in each. HentProgrammer reads the list file and remembers
 * its encoding and whether anything in it failed to read or parse. GemProgrammer writes with that
 * encoding, first setting the old file aside when it held such content. MakeMenu rebuilds the menu
 * from Prog, and a chosen item makes its program active and emits Klik, or removes the entry when
 * its file is gone.
 */
#include "MenuFiler.h"

#include "platform/files.h"
#include "platform/programs.h"
#include "platform/textfile.h"

#include <QAction>
#include <QMenu>

TMenuExeFiler::TMenuExeFiler(QObject *owner) : QObject(owner) {}

void TMenuExeFiler::setMainItem(QMenu *menu)
{
    FMainItem = menu;
    MakeMenu();
}

void TMenuExeFiler::appendEntry(const TProgRec &r)
{
    Prog.append(r);
    m_icons.append(platform::programIcon(r.Filnavn));
}

void TMenuExeFiler::HentProgrammer()
{
    Prog.clear();
    m_icons.clear();
    // Reset first, so with no file, or an unreadable one, the list starts empty and a later write
    // uses the default encoding.
    m_encoding = platform::TextEncoding::CodePage;
    m_keepOriginal = false;
    if (!FItemfile.isEmpty() && platform::fileExists(FItemfile)) {
        platform::TextList list;
        // A file that cannot be read (or not whole) is never written over unseen.
        m_keepOriginal = !platform::readTextList(FItemfile, list) || !list.whole;
        m_encoding = list.encoding;
        const TProg entries = progitem::parseLines(list.lines);
        // More records in the lines than parseLines returned means some were dropped; e.g. 5
        // records yielding 4 entries marks the original for setting aside.
        if (entries.size() < progitem::recordsIn(list.lines))
            m_keepOriginal = true;
        for (const TProgRec &r : entries)
            appendEntry(r);
    }
    MakeMenu();
}

bool TMenuExeFiler::GemProgrammer()
{
    if (FItemfile.isEmpty())
        return true;
    // When setting aside fails nothing is written, so the unread content stays in place; once past
    // this point the flag clears, so the file is set aside only once.
    if (m_keepOriginal && platform::pathExists(FItemfile) && !platform::setAside(FItemfile))
        return false;
    m_keepOriginal = false;
    return platform::writeTextList(
        FItemfile, {progitem::toLines(Prog, [](const QString &f) { return platform::fileExists(f); }), m_encoding});
}

void TMenuExeFiler::InsertItem(const QString &FNavn, const QString &MenuCaption, const QString &Param, int ProgOpstart)
{
    appendEntry({MenuCaption, FNavn, Param, ProgOpstart});
    MakeMenu();
}

void TMenuExeFiler::DeleteItem(int MenuNr)
{
    // An out-of-range index removes nothing, but the file is still written and Klik still sent.
    if (MenuNr >= 0 && MenuNr < Prog.size()) {
        Prog.removeAt(MenuNr);
        m_icons.removeAt(MenuNr);
    }
    GemProgrammer();
    MakeMenu();
    emit Klik(nullptr, QString(), true);
}

bool TMenuExeFiler::flytOp(int aIndex)
{
    if (aIndex <= 0 || aIndex >= Prog.size())
        return false;
    // Index 0 cannot move up; e.g. aIndex 2 swaps with 1. Nothing is saved here; the caller writes
    // the file.
    Prog.swapItemsAt(aIndex, aIndex - 1);
    // The icon goes with its program here already, so the list never shows a wrong one.
    m_icons.swapItemsAt(aIndex, aIndex - 1);
    return true;
}

bool TMenuExeFiler::flytNed(int aIndex)
{
    if (aIndex < 0 || aIndex + 1 >= Prog.size())
        return false;
    Prog.swapItemsAt(aIndex, aIndex + 1);
    m_icons.swapItemsAt(aIndex, aIndex + 1);
    return true;
}

QString TMenuExeFiler::GetCaption(int MenuNr) const
{
    return MenuNr >= 0 && MenuNr < Prog.size() ? Prog.at(MenuNr).Caption : QString();
}

QString TMenuExeFiler::GetFilnavn(int MenuNr) const
{
    return MenuNr >= 0 && MenuNr < Prog.size() ? Prog.at(MenuNr).Filnavn : QString();
}

int TMenuExeFiler::ShowType(int MenuNr) const
{
    return MenuNr >= 0 && MenuNr < Prog.size() ? Prog.at(MenuNr).ShowType : progitem::ShowNormal;
}

// QList::value gives a default, null icon for an index outside the list.
QIcon TMenuExeFiler::Icon(int MenuNr) const { return m_icons.value(MenuNr); }

QString TMenuExeFiler::getAktuelleCaption() const
{
    const int i = indexOf(FAktuelleProgram);
    return i >= 0 ? Prog.at(i).Caption : QString();
}

int TMenuExeFiler::indexOf(const QString &path) const
{
    if (path.isEmpty())
        return -1;
    for (int i = 0; i < Prog.size(); ++i) {
        if (Prog.at(i).Filnavn.compare(path, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void TMenuExeFiler::MakeMenu()
{
    if (!FMainItem)
        return;
    FMainItem->clear();
    for (int i = 0; i < Prog.size(); ++i) {
        // Entries whose file is missing stay in Prog but get no item, so menu positions need not
        // match Prog indices.
        if (!platform::fileExists(Prog.at(i).Filnavn))
            continue;
        QAction *a = FMainItem->addAction(m_icons.at(i), Prog.at(i).Caption);
        a->setStatusTip(Prog.at(i).Filnavn);
        // The path, not the index, is captured and looked up at click time, since moves and
        // deletes shift indices after the menu is built.
        connect(a, &QAction::triggered, this, [this, path = Prog.at(i).Filnavn] { menuChosen(indexOf(path)); });
    }
}

void TMenuExeFiler::menuChosen(int index)
{
    if (index < 0)
        return;
    // A copy, because DeleteItem below removes the entry it came from.
    const TProgRec r = Prog.at(index);
    QAction *item = qobject_cast<QAction *>(sender());
    if (!platform::fileExists(r.Filnavn)) {
        // Klik with false goes out first; DeleteItem then writes the list and sends its own change
        // Klik.
        emit Klik(item, r.Caption, false);
        DeleteItem(index);
        return;
    }
    // The owner starts it, with the selection as parameters, and reports a failed start.
    FAktuelleProgram = r.Filnavn;
    emit Klik(item, r.Caption, true);
}
