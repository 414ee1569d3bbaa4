#include "findis.h"

#include "findhost.h"
#include "tekstsoeg.h"

#include "dialogs/infUnit.h"
#include "dialogs/spmUnit.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "platform/textfile.h"
#include "platform/winpath.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString S(const char *utf8) { return QString::fromUtf8(utf8); }

QPushButton *knap(const char *caption, const char *hint, QWidget *parent)
{
    auto *b = new QPushButton(S(caption), parent);
    b->setStatusTip(S(hint));
    b->setToolTip(S(hint));
    return b;
}

QString filnavnAf(const QString &sti) { return winpath::fileName(sti); }

} // namespace

Tfindform::Tfindform(FindHost &host, QWidget *parent) : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("findform"));
    typelistenavn = m_host.OptMappe() + QStringLiteral("\\Filtertyper.txt");
    opstart = true;
    setWindowTitle(QStringLiteral("Find tekst"));
    setMinimumWidth(632);
    resize(632, 580);
    showInternt = m_host.internt();
    if (!showInternt) {
        optFilnavn = m_host.OptMappe() + QStringLiteral("\\Findoptions.txt");
        if (platform::fileExists(optFilnavn))
            filterItemIndex = filterIndexFraFindoptions(platform::readLines(optFilnavn));
    }

    auto *top = new QToolBar(this);
    infoKnap = knap("Information", "Information", top);
    lukKnap = knap("Luk", "Luk", top);
    top->addWidget(infoKnap);
    if (QAction *a = m_host.aStifinder())
        top->addAction(a);
    top->addWidget(lukKnap);
    connect(infoKnap, &QPushButton::clicked, this, [this] { emit helpRequested(S("Søg.html"), S("Søg")); });
    connect(lukKnap, &QPushButton::clicked, this, &QWidget::close);

    auto *heading = new QLabel(S("Søg i dokumenter"), this);
    QFont hf = heading->font();
    hf.setBold(true);
    hf.setPointSizeF(hf.pointSizeF() * 1.3);
    heading->setFont(hf);

    sider = new QTabWidget(this);
    sider->addTab(bygSoegSide(), S("Søg"));
    sider->addTab(bygFilterSide(), S("Filtre"));

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(top);
    lay->addWidget(heading);
    lay->addWidget(sider, 1);

    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, &Tfindform::stopSoegning);
    gemKnap->setEnabled(false);
    opdaterKnapper();
    // The path box and the active program change outside this window.
    auto *ur = new QTimer(this);
    connect(ur, &QTimer::timeout, this, &Tfindform::opdaterKnapper);
    ur->start(300);
}

Tfindform::~Tfindform() = default;

QWidget *Tfindform::bygSoegSide()
{
    auto *side = new QWidget(this);
    auto *lay = new QVBoxLayout(side);

    auto *r1 = new QHBoxLayout;
    findEdit = new QComboBox(side);
    findEdit->setEditable(true);
    findEdit->setInsertPolicy(QComboBox::NoInsert);
    findEdit->lineEdit()->setPlaceholderText(S("Søgeord"));
    findEdit->setStatusTip(S("Indfør ord eller sætning der skal søges efter"));
    findKnap = knap("Find i bibliotek", "Find i alle filer i valgte bibliotek", side);
    rydHistorikKnap = new QToolButton(side);
    rydHistorikKnap->setText(QStringLiteral("#"));
    rydHistorikKnap->setStatusTip(S("Ryd find- listen"));
    rydHistorikKnap->setToolTip(S("Ryd find- listen"));
    stopKnap = knap("Stop", "Stop søgningen: Esc", side);
    r1->addWidget(findEdit, 1);
    r1->addWidget(rydHistorikKnap);
    r1->addWidget(findKnap);
    r1->addWidget(stopKnap);
    lay->addLayout(r1);

    auto *r2 = new QHBoxLayout;
    filterBox = new QComboBox(side);
    filterBox->setStatusTip(S("Vælg filtype der skal søges i"));
    heleOrdCheck = new QCheckBox(S("Kun hele ord"), side);
    storeSmaaCheck = new QCheckBox(S("Forskel på store og små bogstaver"), side);
    r2->addWidget(new QLabel(S("Filter:"), side));
    r2->addWidget(filterBox, 1);
    r2->addWidget(heleOrdCheck);
    r2->addWidget(storeSmaaCheck);
    lay->addLayout(r2);

    auto *r3 = new QHBoxLayout;
    mappeEdit = new QLineEdit(side);
    mappeEdit->setReadOnly(true);
    mappeEdit->setStatusTip(S("Mappe der søges i"));
    mappeKnap = new QToolButton(side);
    mappeKnap->setIcon(QIcon::fromTheme(QStringLiteral("folder-open"), style()->standardIcon(QStyle::SP_DirOpenIcon)));
    mappeKnap->setStatusTip(S("Vælg mappe der skal søges i"));
    mappeKnap->setToolTip(S("Vælg mappe der skal søges i"));
    aktuelleKnap = knap("Aktuelle", "Sæt aktuelle mappe som søgemappe", side);
    r3->addWidget(new QLabel(S("Mappe:"), side));
    r3->addWidget(mappeEdit, 1);
    r3->addWidget(mappeKnap);
    r3->addWidget(aktuelleKnap);
    lay->addLayout(r3);

    findis = new QTreeWidget(side);
    findis->setObjectName(QStringLiteral("findis"));
    findis->setColumnCount(3);
    findis->setHeaderLabels({S("Dokument"), S("Position"), S("Tekst")});
    findis->setRootIsDecorated(false);
    findis->setUniformRowHeights(true);
    findis->setSelectionMode(QAbstractItemView::ExtendedSelection);
    findis->setSelectionBehavior(QAbstractItemView::SelectRows);
    findis->setEditTriggers(QAbstractItemView::NoEditTriggers);
    findis->setSortingEnabled(false);
    findis->header()->setSectionsClickable(false);
    findis->setColumnWidth(0, 320);
    findis->setColumnWidth(1, 70);
    findis->setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }"));
    lay->addWidget(findis, 1);

    auto *r4 = new QHBoxLayout;
    countdis = new QLabel(QStringLiteral("0"), side);
    fjernKnap = knap("Fjern valgte", "Fjern det i listen valgte element", side);
    rydKnap = knap("Ryd listen", "Fjern alle fundne elementer", side);
    aabnAlleKnap = knap("Åben alle", "Åben alle i listen valgte dokumenter med valgte program", side);
    aabnKnap = knap("Åben", "Åben valgte til redigering hvis muligt", side);
    koerKnap = knap("Kør", "Kør valgte dokument hvis muligt", side);
    visKnap = knap("Find", "Vis valgte i Stifinder", side);
    r4->addWidget(new QLabel(S("Fundne:"), side));
    r4->addWidget(countdis);
    r4->addStretch(1);
    for (QPushButton *b : {fjernKnap, rydKnap, aabnAlleKnap, aabnKnap, koerKnap, visKnap})
        r4->addWidget(b);
    lay->addLayout(r4);

    connect(findKnap, &QPushButton::clicked, this, &Tfindform::FindSD);
    connect(findEdit->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (!findEdit->currentText().isEmpty())
            FindSD();
    });
    connect(findEdit, &QComboBox::editTextChanged, this, &Tfindform::opdaterKnapper);
    connect(rydHistorikKnap, &QToolButton::clicked, this, [this] {
        const QString text = findEdit->currentText();
        findEdit->clear();
        findEdit->setEditText(text);
    });
    connect(stopKnap, &QPushButton::clicked, this, &Tfindform::stopSoegning);
    connect(mappeKnap, &QToolButton::clicked, this, &Tfindform::vaelgMappe);
    connect(aktuelleKnap, &QPushButton::clicked, this, &Tfindform::aktuelle);
    connect(findis, &QTreeWidget::itemSelectionChanged, this, &Tfindform::opdaterKnapper);
    connect(findis, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (aabnKnap->isEnabled())
            aabn();
    });
    connect(fjernKnap, &QPushButton::clicked, this, &Tfindform::fjernValgte);
    connect(rydKnap, &QPushButton::clicked, this, &Tfindform::rydListen);
    connect(aabnAlleKnap, &QPushButton::clicked, this, &Tfindform::aabnAlle);
    connect(aabnKnap, &QPushButton::clicked, this, &Tfindform::aabn);
    connect(koerKnap, &QPushButton::clicked, this, &Tfindform::koer);
    connect(visKnap, &QPushButton::clicked, this, &Tfindform::visIStifinder);
    return side;
}

QWidget *Tfindform::bygFilterSide()
{
    auto *side = new QWidget(this);
    auto *lay = new QHBoxLayout(side);
    auto *venstre = new QVBoxLayout;
    venstre->addWidget(new QLabel(S("Afkryds filtyper der skal være tilgængelige i Filterboksen."), side));

    typeliste = new QTreeWidget(side);
    typeliste->setObjectName(QStringLiteral("typeliste"));
    typeliste->setColumnCount(2);
    typeliste->setHeaderLabels({S("Tekst"), S("Type")});
    typeliste->setRootIsDecorated(false);
    typeliste->setColumnWidth(0, 200);
    typeliste->header()->setSectionsClickable(false);
    venstre->addWidget(typeliste, 1);

    auto *r1 = new QHBoxLayout;
    tekstEdit = new QLineEdit(side);
    tekstEdit->setPlaceholderText(S("Tekst"));
    typeEdit = new QLineEdit(side);
    typeEdit->setPlaceholderText(S("Type"));
    indsaetKnap = new QToolButton(side);
    indsaetKnap->setIcon(QIcon::fromTheme(QStringLiteral("list-add"), style()->standardIcon(QStyle::SP_ArrowDown)));
    indsaetKnap->setStatusTip(S("Indfør i listen"));
    indsaetKnap->setToolTip(S("Indfør i listen"));
    r1->addWidget(new QLabel(S("Tekst"), side));
    r1->addWidget(tekstEdit, 1);
    r1->addWidget(new QLabel(S("Type"), side));
    r1->addWidget(typeEdit);
    r1->addWidget(indsaetKnap);
    venstre->addLayout(r1);

    auto *r2 = new QHBoxLayout;
    opKnap = knap("Flyt valgte op", "Flyt valgte op", side);
    nedKnap = knap("Flyt valgte ned", "Flyt valgte ned", side);
    sletTypeKnap = knap("Slet valgte", "Slet valgte punkt fra listen", side);
    standardKnap = knap("Standard", "Slet nuværende liste og hent standardlisten, der automatisk gemmes", side);
    gemKnap = knap("Gem", "Gem listen og luk", side);
    for (QPushButton *b : {opKnap, nedKnap, sletTypeKnap, standardKnap, gemKnap})
        r2->addWidget(b);
    venstre->addLayout(r2);
    lay->addLayout(venstre, 1);

    auto *panel = new QGroupBox(S("Åben alle"), side);
    panel->setMaximumWidth(220);
    auto *pl = new QVBoxLayout(panel);
    for (const char *t : {"Denne funktion kræver at der er indført et program, der kan åbne dokumenter, der sendes som "
                          "parametre til programmet.",
                          "Programmet skal endvidere være valgt som det aktive program.",
                          "Tekstfiler kan altid åbnes med programmet Ordlevo.",
                          "Indfør programmet ved Andre funktioner: Indfør og vælg der derefter som det aktive program i "
                          "Højre panelet."}) {
        auto *l = new QLabel(S(t), panel);
        l->setWordWrap(true);
        pl->addWidget(l);
    }
    auto *Ordlevo = new QAction(S("Download programmet"), this);
    Ordlevo->setObjectName(QStringLiteral("Ordlevo"));
    Ordlevo->setStatusTip(S("Download programmet, hvis du ikke har det allerede"));
    auto *link = new QToolButton(panel);
    link->setDefaultAction(Ordlevo);
    link->setAutoRaise(true);
    pl->addWidget(link);
    pl->addStretch(1);
    lay->addWidget(panel);

    connect(Ordlevo, &QAction::triggered, this,
            [this] { m_host.aabnWebside(QStringLiteral("https://www.vedrolin.dk/gruppe0_13.asp")); });
    connect(typeliste, &QTreeWidget::itemChanged, this, &Tfindform::rowsChanged);
    connect(typeliste, &QTreeWidget::itemSelectionChanged, this, &Tfindform::opdaterKnapper);
    connect(opKnap, &QPushButton::clicked, this, [this] { flytType(-1); });
    connect(nedKnap, &QPushButton::clicked, this, [this] { flytType(1); });
    connect(indsaetKnap, &QToolButton::clicked, this, &Tfindform::indsaetType);
    connect(typeEdit, &QLineEdit::returnPressed, this, &Tfindform::indsaetType);
    connect(sletTypeKnap, &QPushButton::clicked, this, &Tfindform::sletType);
    connect(standardKnap, &QPushButton::clicked, this, &Tfindform::hentStandard);
    connect(gemKnap, &QPushButton::clicked, this, &Tfindform::gemTyper);
    return side;
}

// --- Life cycle ------------------------------------------------------------------------

void Tfindform::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (opstart)
        FormShow();
}

void Tfindform::FormShow()
{
    opstart = false;
    if (!hentFiltyper(typelistenavn, filliste)) {
        filliste = standardFiltyper();
        gemFiltyper(typelistenavn, filliste);
    }
    fyldTyperader();
    fyldFilterBox();
    if (filterBox->count() > 0)
        filterBox->setCurrentIndex(filterItemIndex >= 0 && filterItemIndex < filterBox->count() ? filterItemIndex : -1);
    const QString sti = m_host.EditSti();
    if (!sti.isEmpty() && platform::fileExists(sti))
        setMappe(winpath::parent(sti));
    else if (!sti.isEmpty() && platform::folderExists(sti))
        setMappe(sti);
    opdaterKnapper();
}

void Tfindform::closeEvent(QCloseEvent *event)
{
    // A search in progress ends at its next look at the stop flag.
    m_stop = true;
    m_lukket = true;
    if (!optFilnavn.isEmpty())
        platform::writeLines(optFilnavn, medFilterIndex(platform::readLines(optFilnavn), std::max(0, filterBox->currentIndex())));
    QWidget::closeEvent(event);
}

// --- The file types --------------------------------------------------------------------

void Tfindform::fyldTyperader()
{
    const QSignalBlocker block(typeliste);
    typeliste->clear();
    for (const FilType &t : std::as_const(filliste)) {
        auto *item = new QTreeWidgetItem(typeliste, {t.tekst, t.maske});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, t.valgt ? Qt::Checked : Qt::Unchecked);
    }
}

void Tfindform::fyldFilterBox()
{
    m_filterTyper = rader();
    filterBox->clear();
    filterBox->addItems(filterIndgange(m_filterTyper));
    filterBox->setMaxVisibleItems(filterBox->count());
}

QList<FilType> Tfindform::rader() const
{
    QList<FilType> out;
    for (int i = 0; i < typeliste->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *it = typeliste->topLevelItem(i);
        out.append({it->text(0), it->text(1), it->checkState(0) == Qt::Checked});
    }
    return out;
}

void Tfindform::rowsChanged()
{
    gemKnap->setEnabled(true);
    opdaterKnapper();
}

bool Tfindform::ErExtListet(const QString &aaExt)
{
    // The filter box shows the types it was filled from; the index is counted in those.
    const int i = tickedIndex(m_filterTyper, aaExt);
    if (i < 0)
        return false;
    filterBox->setCurrentIndex(i);
    return true;
}

void Tfindform::flytType(int retning)
{
    QTreeWidgetItem *it = typeliste->currentItem();
    if (!it || !it->isSelected())
        return;
    const int i = typeliste->indexOfTopLevelItem(it);
    const int j = i + retning;
    if (j < 0 || j >= typeliste->topLevelItemCount())
        return;
    typeliste->takeTopLevelItem(i);
    typeliste->insertTopLevelItem(j, it);
    typeliste->setCurrentItem(it);
    rowsChanged();
}

void Tfindform::indsaetType()
{
    if (tekstEdit->text().isEmpty() || typeEdit->text().isEmpty())
        return;
    auto *item = new QTreeWidgetItem(typeliste, {tekstEdit->text(), normaliserType(typeEdit->text())});
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Checked);
    tekstEdit->clear();
    typeEdit->clear();
    tekstEdit->setFocus();
    rowsChanged();
}

void Tfindform::sletType()
{
    QTreeWidgetItem *it = typeliste->currentItem();
    if (!it || !it->isSelected()) {
        Tinfform::vis(S("Der er ikke valgt en filtype!"));
        return;
    }
    if (!Tspform::spoerg(S("Skal filtypen:\r") + it->text(0) + S("\rslettes permanent?")))
        return;
    delete it;
    rowsChanged();
}

void Tfindform::hentStandard()
{
    if (!Tspform::spoerg(S("Der vil muligvist blive fjernet typer, der er indført senere!\rSkal standardlisten hentes "
                           "alligevel?")))
        return;
    filliste = standardFiltyper();
    gemFiltyper(typelistenavn, filliste);
    fyldTyperader();
    fyldFilterBox();
    gemKnap->setEnabled(false);
    opdaterKnapper();
}

void Tfindform::gemTyper()
{
    filliste = rader();
    if (!gemFiltyper(typelistenavn, filliste)) {
        Tinfform::vis(S("Listen kunne ikke gemmes."));
        return;
    }
    fyldFilterBox();
    gemKnap->setEnabled(false);
    opdaterKnapper();
}

// --- The search ------------------------------------------------------------------------

void Tfindform::InsertInDis(const QString &Dname, const QString &Tekst, qsizetype Pos)
{
    auto *item = new QTreeWidgetItem({Dname, QString::number(Pos), Tekst});
    findis->addTopLevelItem(item);
    countdis->setText(QString::number(findis->topLevelItemCount()));
}

void Tfindform::flushFund()
{
    if (m_nyeFund.isEmpty())
        return;
    findis->addTopLevelItems(m_nyeFund);
    m_nyeFund.clear();
    countdis->setText(QString::number(findis->topLevelItemCount()));
}

void Tfindform::FindSD()
{
    if (m_soeger || Mappe.isEmpty() || !platform::folderExists(Mappe))
        return;
    findis->clear();
    countdis->setText(QStringLiteral("0"));
    QCoreApplication::processEvents();
    FTekst = findEdit->currentText();
    if (FTekst.isEmpty())
        return;
    if (findEdit->findText(FTekst, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        const QString text = FTekst;
        findEdit->addItem(text);
        findEdit->setEditText(text);
    }
    const QString maske = maskeForFilter(m_filterTyper, filterBox->currentIndex());
    if (maske.isEmpty()) {
        m_host.UdskrivInfo(S("Der er ikke valgt en filtype i Filterboksen."));
        return;
    }

    m_soeger = true;
    m_stop = false;
    opdaterKnapper();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const TekstFinder finder(FTekst, {heleOrdCheck->isChecked(), storeSmaaCheck->isChecked()});
    LinjeFinder linjer(font(), 400);
    QElapsedTimer ur;
    ur.start();
    // The window may be closed while the search lets messages run; it then ends at once.
    const QPointer<Tfindform> self(this);
    // Rows are shown as they are found and the window answers (Escape, "Stop") while the
    // documents are read: pending messages run every 50 ms.
    const SoegResultat r = soegIMappe(
        winpath::normalize(Mappe), maske, finder, linjer,
        [this](const Fund &f) { m_nyeFund.append(new QTreeWidgetItem({f.dokument, QString::number(f.position), f.linje})); },
        [this, &ur, &self] {
            if (ur.elapsed() >= 50) {
                flushFund();
                QCoreApplication::processEvents();
                ur.restart();
            }
            return !self || m_stop;
        });
    QApplication::restoreOverrideCursor();
    if (!self)
        return;
    flushFund();
    m_soeger = false;
    if (m_lukket)
        return;
    opdaterKnapper();
    QStringList status;
    if (r.afbrudt)
        status << S("Søgningen blev afbrudt.");
    if (!r.forStore.isEmpty()) {
        QStringList navne;
        for (const QString &sti : r.forStore)
            navne << winpath::fileName(sti);
        status << S("Over 64 MB, ikke gennemsøgt: ") + navne.join(QStringLiteral(", "));
    }
    if (!r.ikkeLaesbare.isEmpty())
        status << S("Kunne ikke læses: %1 fil(er)").arg(r.ikkeLaesbare.size());
    if (!status.isEmpty())
        m_host.UdskrivInfo(status.join(QLatin1Char(' ')));
}

// --- The result list -------------------------------------------------------------------

QList<QTreeWidgetItem *> Tfindform::valgteRaekker() const
{
    QList<QTreeWidgetItem *> out;
    for (int i = 0; i < findis->topLevelItemCount(); ++i)
        if (findis->topLevelItem(i)->isSelected())
            out.append(findis->topLevelItem(i));
    return out;
}

void Tfindform::fjernValgte()
{
    const QList<QTreeWidgetItem *> valgte = valgteRaekker();
    if (valgte.isEmpty())
        return;
    const int i = findis->indexOfTopLevelItem(valgte.first());
    delete valgte.first();
    countdis->setText(QString::number(findis->topLevelItemCount()));
    const int n = findis->topLevelItemCount();
    if (n > 0) {
        QTreeWidgetItem *ny = findis->topLevelItem(i < n ? i : i - 1);
        findis->clearSelection();
        findis->setCurrentItem(ny);
        ny->setSelected(true);
    }
    opdaterKnapper();
}

void Tfindform::rydListen()
{
    findis->clear();
    findEdit->setEditText(QString());
    countdis->setText(QStringLiteral("0"));
    opdaterKnapper();
}

void Tfindform::aabnAlle()
{
    const QList<QTreeWidgetItem *> valgte = valgteRaekker();
    const QString program = m_host.exeProgram();
    if (valgte.isEmpty() || program.isEmpty())
        return;
    const QString navn = filnavnAf(program);
    const QString spm = valgte.size() == 1
                            ? S("Der er valgt et dokument i listen.\rSkal det åbnes med ") + navn
                            : S("Der er %1 dokumenter i listen.\rDe forsøges åbnet med valgte program:\r").arg(valgte.size()) +
                                  navn + S("\rSkal de alle åbnes?");
    if (!Tspform::spoerg(spm))
        return;
    QStringList parametre;
    for (QTreeWidgetItem *it : valgte)
        if (platform::fileExists(it->text(0)))
            parametre << QLatin1Char('"') + it->text(0) + QLatin1Char('"');
    if (!parametre.isEmpty())
        m_host.OpenFilMedProgram(program, parametre.join(QLatin1Char(' ')));
}

void Tfindform::aabn()
{
    const QList<QTreeWidgetItem *> valgte = valgteRaekker();
    if (valgte.size() != 1)
        return;
    const QString sti = valgte.first()->text(0);
    if (!platform::fileExists(sti)) {
        Tinfform::vis(S("Filen blev ikke fundet."));
        return;
    }
    const QString mappe = winpath::parent(sti);
    int r = platform::shellExecute(QStringLiteral("edit"), sti, {}, mappe);
    if (r <= 32)
        r = platform::shellExecute(QStringLiteral("open"), sti, {}, mappe);
    if (r <= 32)
        m_host.ErrorInfo(r);
}

void Tfindform::koer()
{
    const QList<QTreeWidgetItem *> valgte = valgteRaekker();
    if (valgte.size() != 1)
        return;
    const QString sti = valgte.first()->text(0);
    if (platform::fileExists(sti))
        m_host.OpenFilen(sti, false);
    else
        Tinfform::vis(S("Filen blev ikke fundet.\r"));
}

void Tfindform::visIStifinder()
{
    const QList<QTreeWidgetItem *> valgte = valgteRaekker();
    if (valgte.size() == 1)
        m_host.visIStifinder(valgte.first()->text(0));
}

void Tfindform::setMappe(const QString &mappe)
{
    Mappe = mappe.isEmpty() || mappe.endsWith(QLatin1Char('\\')) ? mappe : mappe + QLatin1Char('\\');
    mappeEdit->setText(Mappe);
}

void Tfindform::aktuelle()
{
    const QString sti = m_host.EditSti();
    if (!sti.isEmpty() && platform::folderExists(sti))
        setMappe(sti);
}

void Tfindform::vaelgMappe()
{
    const QString valgt = m_host.vaelgMappe(S("Vælg søgebibliotek"), Mappe);
    if (!valgt.isEmpty())
        setMappe(valgt);
}

void Tfindform::opdaterKnapper()
{
    const QList<QTreeWidgetItem *> valgte = valgteRaekker();
    const int n = valgte.size();
    findKnap->setEnabled(!m_soeger && !findEdit->currentText().isEmpty());
    stopKnap->setEnabled(m_soeger);
    fjernKnap->setEnabled(!m_soeger && n > 0);
    rydKnap->setEnabled(!m_soeger && findis->topLevelItemCount() > 0);
    aabnAlleKnap->setEnabled(n > 0 && !m_host.exeProgram().isEmpty());
    aabnKnap->setEnabled(n == 1);
    koerKnap->setEnabled(n == 1);
    visKnap->setEnabled(n == 1);
    const QString sti = m_host.EditSti();
    aktuelleKnap->setEnabled(!sti.isEmpty() && platform::folderExists(sti));
    QTreeWidgetItem *cur = typeliste->currentItem();
    const int i = cur && cur->isSelected() ? typeliste->indexOfTopLevelItem(cur) : -1;
    opKnap->setEnabled(i > 0);
    nedKnap->setEnabled(i >= 0 && i < typeliste->topLevelItemCount() - 1);
}
