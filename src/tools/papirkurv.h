#pragma once
// The recycle bin window "Papirkurv": every entry of the user's trash folders with its
// original place, deletion date and size, newest first; the selected entries can be put
// back ("Gendan") or removed for good ("Slet permanent"), and the whole bin emptied
// ("Tøm papirkurven"). Reading, counting, restoring and removing run as jobs on worker
// threads; the window only shows their results and asks its questions.
#include "platform/trash.h"

#include <QDateTime>
#include <QFutureWatcher>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QTreeWidget;
class QToolButton;

// What the recycle bin window needs from the main window.
class PapirkurvHost
{
public:
    virtual ~PapirkurvHost() = default;
    virtual int pasteRule() const = 0; // "Sæt ind": 0 Overskriv ikke, 1 Overskriv, 2 Opret kopi, 3 Spørg
    virtual int askRule() const = 0;   // "Spørg": 0 Altid, 1 Kun før slet, 2 Aldrig
    // Entries came back into these folders: the explorers showing them read them again.
    virtual void opdaterStifindere(const QStringList &mapper) = 0;
    virtual void UdskrivInfo(const QString &text) = 0;
    virtual void InfoHelp(const QString &page, const QString &topic) = 0;
};

namespace papirkurv {

// What becomes of an entry whose name is taken at its original place.
enum class Valg
{
    Spring,
    Overskriv,
    Kopi
};

// The paste rule's answer for one taken name: policy is the rule in force (changed by the
// "Bestem handling" answer for the rest of the restore), ask puts the question.
struct Svar
{
    int policy = 3;
    bool overwriteThis = false;
};
Valg valgFor(int &policy, const std::function<Svar()> &ask);

// "3 elementer (1,50 KB)".
QString antalTekst(int antal, qint64 bytes);
// The deletion date as the list shows it; empty when unknown.
QString datoTekst(const QDateTime &d);

} // namespace papirkurv

class Tpapirkurvform : public QWidget
{
    Q_OBJECT
public:
    explicit Tpapirkurvform(PapirkurvHost &host, QWidget *parent = nullptr);
    ~Tpapirkurvform() override;

    struct Ui
    {
        QLabel *overskrift = nullptr;
        QToolButton *infoKnap = nullptr;
        QToolButton *lukKnap = nullptr;
        QTreeWidget *papirListe = nullptr; // "Navn", "Oprindelig placering", "Slettet", "Størrelse"
        QLabel *antalLabel = nullptr;
        QAction *Gendan = nullptr;
        QAction *SletPermanent = nullptr;
        QAction *Toem = nullptr;
        QAction *Opdater = nullptr;
    } ui;

    enum Kolonne
    {
        NavnKolonne,
        StedKolonne,
        DatoKolonne,
        SizeKolonne
    };

    // Reads the trash folders again (a job), then counts the folders' sizes (another).
    void hentPapirkurv();
    void GendanExecute();
    void SletPermanentExecute();
    void ToemExecute();
    void updateActions();

    // While a job runs, the commands wait.
    bool optaget() const { return m_optaget; }
    bool taeller() const { return m_taeller; }
    const QList<platform::TrashEntry> &elementer() const { return m_entries; }

signals:
    // The list is shown (folder sizes may still be counted).
    void listeVist();
    // The list is read and every size is counted.
    void klar();
    // A restore, delete or emptying has ended (the list is read again after it).
    void handlingSlut();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    struct Resultat;
    void visListe(const QList<platform::TrashEntry> &entries);
    void startOptaelling();
    void visSize(int index, qint64 size);
    void visAntal();
    QList<int> valgte() const;
    void gendanFase2(const QList<platform::TrashEntry> &konflikter, std::shared_ptr<Resultat> r);
    void gendanSlut(const std::shared_ptr<Resultat> &r);
    void sletElementer(const QList<platform::TrashEntry> &entries, bool toem);
    void setOptaget(bool optaget);

    PapirkurvHost &m_host;
    QList<platform::TrashEntry> m_entries;
    bool m_optaget = false;
    bool m_taeller = false;
    int m_generation = 0;
    qint64 m_total = 0; // bytes of the entries counted so far
    QFutureWatcher<QPair<int, qint64>> *m_sizeWatcher = nullptr;
};
