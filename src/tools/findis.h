#pragma once
// "Find tekst": searches the documents of one folder for a word or phrase and lists every
// occurrence (document, position, line). From the list a document is opened for editing,
// run, shown in an explorer, or several are handed to the active program. The page
// "Filtre" keeps the file types the filter box offers (Filtertyper.txt).
#include "filtertyper.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class FindHost;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TextSearchJob;

class Tfindform : public QWidget
{
    Q_OBJECT
public:
    explicit Tfindform(FindHost &host, QWidget *parent = nullptr);
    ~Tfindform() override;

    // Fields.
    QString FTekst;
    QString optFilnavn; // Findoptions.txt; empty when shown inside the main window
    bool opstart = true;
    bool showInternt = true;
    QList<FilType> filliste; // as loaded or last written
    QString typelistenavn;   // Filtertyper.txt
    int filterItemIndex = 0;
    QString Mappe; // the search folder, ending in "\" when set

    // Controls.
    QTabWidget *sider = nullptr;            // "Søg", "Filtre"
    QComboBox *findEdit = nullptr;          // search text with its history
    QPushButton *findKnap = nullptr;        // "Find i bibliotek"
    QToolButton *rydHistorikKnap = nullptr; // "#"
    QPushButton *stopKnap = nullptr;
    QComboBox *filterBox = nullptr;
    QCheckBox *heleOrdCheck = nullptr;   // "Kun hele ord"
    QCheckBox *storeSmaaCheck = nullptr; // "Forskel på store og små bogstaver"
    QLineEdit *mappeEdit = nullptr;
    QToolButton *mappeKnap = nullptr;
    QPushButton *aktuelleKnap = nullptr;
    QTreeWidget *findis = nullptr;
    QLabel *countdis = nullptr;
    QLabel *sprungetdis = nullptr; // beside the count: what the last search left out, and why
    QPushButton *fjernKnap = nullptr, *rydKnap = nullptr, *aabnAlleKnap = nullptr, *aabnKnap = nullptr,
                *koerKnap = nullptr, *visKnap = nullptr;
    QTreeWidget *typeliste = nullptr;
    QLineEdit *tekstEdit = nullptr, *typeEdit = nullptr;
    QToolButton *indsaetKnap = nullptr;
    QPushButton *opKnap = nullptr, *nedKnap = nullptr, *sletTypeKnap = nullptr, *standardKnap = nullptr,
                *gemKnap = nullptr;
    QPushButton *infoKnap = nullptr, *lukKnap = nullptr;

    // Operations.
    bool ErExtListet(const QString &aaExt);
    void InsertInDis(const QString &Dname, const QString &Tekst, qsizetype Pos);
    void FindSD();
    // The search runs as a job: FindSD returns at once and the rows follow.
    bool soeger() const { return m_soeger; }
    void stopSoegning();

    void fjernValgte();
    void rydListen();
    void aabnAlle();
    void aabn();
    void koer();
    void visIStifinder();
    void aktuelle();
    void vaelgMappe();
    void setMappe(const QString &mappe);

    void flytType(int retning);
    void indsaetType();
    void sletType();
    void hentStandard();
    void gemTyper();

    void opdaterKnapper();

signals:
    void helpRequested(const QString &page, const QString &title);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(class QCloseEvent *event) override;

private:
    void FormShow();
    QWidget *bygSoegSide();
    QWidget *bygFilterSide();
    void fyldTyperader();
    void fyldFilterBox();
    QList<FilType> rader() const;
    void rowsChanged();
    QList<QTreeWidgetItem *> valgteRaekker() const;
    void searchBegun(const QString &text, const QString &mask);
    void searchEnded(TextSearchJob *job);
    static QTreeWidgetItem *fundRaekke(const QString &dokument, const QString &linje, qsizetype position);

    FindHost &m_host;
    QList<FilType> m_filterTyper; // the types the filter box was filled from
    QPointer<TextSearchJob> m_job;
    bool m_soeger = false;
    bool m_busyCursor = false; // the busy cursor is shown
    bool m_stop = false;
    bool m_lukket = false;
};
