#pragma once
// What the two kinds of reopen list share: the entries, their list file, the list box
// that mirrors the captions and reports clicks, and an optional menu mirror.
// TReopenFilerY (history kind) and TReopenFilerX (favourites kind) differ in where a new
// entry goes, how duplicates and a full list are handled and whether a change is saved
// at once.
#include "ReopenFormat.h"
#include "platform/textfile.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QListWidget>
#include <QMenu>
#include <QObject>
#include <QPointer>

#include <functional>

class QAction;

enum class TMenuBreak
{
    mbNone,
    mbBreak,
    mbBarBreak
};

class TReopenFiler : public QObject
{
    Q_OBJECT
public:
    using ClickEvent = std::function<void(QAction *item, const QString &Capnavn, const QString &Filnavn)>;
    using ListClickEvent = std::function<void(const QString &Capnavn, const QString &Filnavn)>;

    explicit TReopenFiler(QObject *owner = nullptr);
    ~TReopenFiler() override;

    // Properties.
    QString Itemfile() const { return FItemfile; }
    void setItemfile(const QString &file);
    TItemtype Itemtype() const { return FItemtype; }
    void setItemtype(TItemtype type) { FItemtype = type; }
    QListWidget *ListeBoks() const { return FListeBoks; }
    // Attaching a list box fills it with the current captions; null detaches.
    void setListeBoks(QListWidget *box);
    int Filantal() const { return FFilantal; }
    void setFilantal(int n) { FFilantal = n; }
    int Antal() const { return int(FRopen.size()); }
    const TReopen &Ropen() const { return FRopen; }

    QMenu *MainItem() const { return FMainItem; }
    void setMainItem(QMenu *menu) { FMainItem = menu; }
    int MenuStartNr = 2;
    int BreakNr = 16;
    TMenuBreak Breaktype = TMenuBreak::mbBarBreak;
    int ImageStartNr = 0;
    bool OnlyOneImageIndex = true;
    bool MedMenuStreg = true;
    QString DeleteItemCap = QStringLiteral("Slet alle favorit mapper");
    QString DeleteItemHint = QStringLiteral("Sletter alle aktuelle mapper fra listen");
    // Icons for the mirrored menu items, indexed by image number.
    QList<QIcon> Images;

    // Events.
    ClickEvent OnKlik;
    ListClickEvent OnListeKlik;
    ListClickEvent OnDblListeKlik;

    // Empties the list and reads the list file if it exists. False when the file exists
    // but could not be read; it is then kept aside before it is next overwritten.
    bool HentReopenFiler();
    // Writes every entry to the list file (nothing when no file is set).
    bool GemReopenFiler();

    virtual void InsertItem(const QString &FNavn, const QString &MenuCaption) = 0;
    void DeleteItem(const QString &FNavn);
    void DeleteItem(const QString &FNavn, bool Opdater);
    void DeleteCapItem(const QString &CapNavn);
    void DeleteItem(int Index);
    void DeleteAlleItems();
    // Asks first; true when the list was emptied.
    bool SletAlleItems();
    // Swap with the neighbour; the caller rebuilds the list box.
    bool flytOp(int aIndex);
    bool flytNed(int aIndex);
    QString GetCaption(int Index) const;
    QString GetFilnavn(int Index) const;
    void MakeListeMenu();
    void MakeMenu();
    void DeleteItemFile();

    // The list box's handlers (public so that keys can reach them too).
    void ListeBoksClick();
    void ListeBoksDblClick();

protected:
    // After a removal: the history kind rebuilds the list box, the favourites kind also
    // saves.
    virtual void changed(bool opdater);
    bool isDuplicate(const QString &FNavn) const;
    int indexOfPath(const QString &FNavn) const;
    bool admits(const QString &FNavn) const; // the file check of file lists
    // Entry changes that keep the duplicate index in step.
    void appendEntry(const TReopenRec &e);
    void insertEntry(int i, const TReopenRec &e);
    void replaceEntry(int i, const TReopenRec &e);
    void removeEntry(int i);
    void clearEntries();
    // True when the list box shows exactly the entries, row for row.
    bool boxInStep() const;
    void markBoxInStep() { m_boxInStep = true; }

    QString FItemfile;
    TItemtype FItemtype = itBibliotek;
    QPointer<QListWidget> FListeBoks;
    int FFilantal = 24;
    QPointer<QMenu> FMainItem;
    TReopen FRopen;

private:
    void handleClick(bool dbl);
    void removeMenuItems();

    QHash<QString, int> m_pathCount; // case-folded path -> entries with it
    QList<QMetaObject::Connection> m_boxConnections;
    bool m_boxInStep = true;
    platform::TextEncoding m_encoding = platform::TextEncoding::CodePage;
    bool m_keepOriginal = false; // the file on disk holds what could not be read
};
