#pragma once
// The program list: the programs the user starts files with, their icons, the list file
// ProgItem.txt and the active program. A menu can mirror the list; choosing one of its
// items makes that program active and asks the owner to start it.
#include "rules/progitem.h"

#include "platform/textfile.h"

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;

class TMenuExeFiler : public QObject
{
    Q_OBJECT
public:
    explicit TMenuExeFiler(QObject *owner = nullptr);

    QString Itemfile() const { return FItemfile; }
    void setItemfile(const QString &file) { FItemfile = file; }
    int Filantal() const { return int(Prog.size()); }
    const TProg &Programmer() const { return Prog; }
    QString AktuelleProgram() const { return FAktuelleProgram; }
    void setAktuelleProgram(const QString &path) { FAktuelleProgram = path; }
    QMenu *MainItem() const { return FMainItem; }
    void setMainItem(QMenu *menu);

    // Empties the list and reads the list file when it exists.
    void HentProgrammer();
    // Writes the list file (nothing when no file is set). False when it could not be written.
    bool GemProgrammer();
    void InsertItem(const QString &FNavn, const QString &MenuCaption, const QString &Param, int ProgOpstart);
    // Removes the entry (when the index is in the list), then always writes the file and
    // reports the change.
    void DeleteItem(int MenuNr);
    bool flytOp(int aIndex);
    bool flytNed(int aIndex);
    QString GetCaption(int MenuNr) const;
    QString GetFilnavn(int MenuNr) const;
    int ShowType(int MenuNr) const;
    // The program's icon; a null icon when its file is missing.
    QIcon Icon(int MenuNr) const;
    QString getAktuelleCaption() const;
    // Index of the entry with this path (ignoring case), -1 when none.
    int indexOf(const QString &path) const;
    void MakeMenu();

signals:
    // A change of the list (no item, found true), or a menu choice: found true when the
    // chosen program is now the active one and should start, false when its file is
    // missing (the entry is then removed).
    void Klik(QAction *item, const QString &MenuCaption, bool Found);

private:
    void menuChosen(int index);
    void appendEntry(const TProgRec &r);

    QString FItemfile;
    QString FAktuelleProgram;
    QPointer<QMenu> FMainItem;
    TProg Prog;
    QList<QIcon> m_icons;                                                 // loaded once per entry, in step with Prog
    platform::TextEncoding m_encoding = platform::TextEncoding::CodePage; // a byte-order mark is kept
    bool m_keepOriginal = false; // the file holds what could not be read: set aside before writing
};
