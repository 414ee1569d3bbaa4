#pragma once
// Right page 2 "Favoritter": favourite folders and favourite files, each with move,
// delete, caption change, show in an explorer and structures; the files can also be run,
// edited or opened with the active program. Ctrl+N inserts the current folder or file.
#include <QWidget>

class QAction;
class QLineEdit;
class QListWidget;
class QTabBar;
class TReopenFilerX;
class Tmainform;

class FavoritesPage : public QWidget
{
    Q_OBJECT
public:
    explicit FavoritesPage(Tmainform &main, QWidget *parent = nullptr);

    struct Ui
    {
        QTabBar *favoritBog = nullptr; // 0 "Mapper", 1 "Filer"
        // "Mapper"
        QListWidget *favoritliste = nullptr;
        QLineEdit *RenamMEdit = nullptr;
        QAction *fOp = nullptr, *fNed = nullptr, *fSletValgte = nullptr, *fSletAlle = nullptr,
                *fRenameCaption = nullptr, *MLVisMappe = nullptr, *fStruktur = nullptr, *fStruktur1 = nullptr,
                *mInformation = nullptr;
        // "Filer"
        QListWidget *favfilerListe = nullptr;
        QLineEdit *RenamFEdit = nullptr;
        QAction *FLop = nullptr, *FLned = nullptr, *FLsletValgte = nullptr, *FLsletAlle = nullptr,
                *FLRenameCaption = nullptr, *FLVisMappe = nullptr, *FLopen = nullptr, *FLopenEdit = nullptr,
                *FLopenProgram = nullptr, *fxStruktur = nullptr, *fxStruktur1 = nullptr, *fInformation = nullptr;
        // Ctrl+N, also on the explorers' path bars and left page 4.
        QAction *aInsertFavoritmappe = nullptr;
    } ui;

    void move(bool files, bool op);
    void deleteSelected(bool files);
    void deleteAll(bool files);
    void renameCaption(bool files);
    void MLVisMappeExecute(bool guard);
    void FLVisMappeExecute(bool guard);
    void FLopenExecute(int runNumber);
    void FLopenProgramExecute();
    void aInsertFavoritmappeExecute();
    void updateActions();

signals:
    void helpRequested(const QString &page, const QString &topic);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildSide(bool files);
    TReopenFilerX *listFor(bool files) const;
    QListWidget *boxFor(bool files) const;
    int selectedRow(bool files) const;
    int rowToShow(bool files, bool guard);
    void showPage(int side);

    Tmainform &m;
};
