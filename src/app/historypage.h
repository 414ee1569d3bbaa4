#pragma once
// Right page 1 "Besøgte mapper": the history of visited folders with save, load, move,
// delete and clear, the structures made from it, and the back and forward buttons that
// the explorers place on their path bars.
#include <QWidget>

class QAction;
class QListWidget;
class Tmainform;

class HistoryPage : public QWidget
{
    Q_OBJECT
public:
    explicit HistoryPage(Tmainform &main, QWidget *parent = nullptr);

    struct Ui
    {
        QListWidget *HistorieListe = nullptr;
        QAction *hGem = nullptr, *hHent = nullptr, *hStruktur2 = nullptr, *hStruktur = nullptr, *hSlet = nullptr,
                *hNed = nullptr, *hOp = nullptr, *hClearListe = nullptr, *hInformation = nullptr;
        QAction *navTilbage = nullptr, *navFrem = nullptr;
    } ui;

    // The history changed since it was saved or loaded.
    bool HListeForandret = false;

    void hGemExecute();
    void hHentExecute();
    void hSletExecute();
    void moveHistory(bool op);
    void hClearListeExecute();
    void navTilbageExecute();
    void navFremExecute();
    // Shows the selected entry's folder in the file tree of the active explorer; guard:
    // with no explorer active, the guard message instead of a new explorer.
    void showSelected(bool guard);
    void updateActions();

signals:
    void helpRequested(const QString &page, const QString &topic);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Tmainform &m;
};
