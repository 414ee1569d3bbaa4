#pragma once
// "Urlboks": the help topics visited in the information window, in the order first
// visited. The information window steps through the list; a double-click here jumps to an
// entry. The list lives as long as the program, the box's size in urlboks1.txt.
#include "dialogs/singleton.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class Turlform1 : public QDialog, public Singleton<Turlform1>
{
    Q_OBJECT
public:
    explicit Turlform1(QWidget *parent = nullptr);
    ~Turlform1() override;

    QListWidget *urlListe = nullptr;
    QPushButton *sletKnap = nullptr;
    QPushButton *cleanButton = nullptr;
    QPushButton *closeButton = nullptr;
    QLabel *infoBar = nullptr;
    QString optfilnavn;

    // Sets the settings file and reads the size from it.
    void setOptfilnavn(const QString &path);
    void gemOpt();
    void hentOpt();

    // Every entry's page (the file name it was visited as) beside its topic.
    void add(const QString &topic, const QString &page);
    QString side(int index) const;
    int antal() const;

    // Empties the list ("Slet liste").
    void deleteList();
    // Removes repeated topics, keeping the first of each; the entry named current stays
    // selected. The number removed.
    int cleanList(const QString &current);

signals:
    void entryChosen(int index);
    void listCleared();
    // The remaining entries after a clean-up; the current one's new index.
    void listCleaned(int currentIndex);

protected:
    bool event(QEvent *e) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void updateButtons();
};
