// The main window's side of the copy lists: the copy-lists window "Klipbord", the count
// boxes and the size of the copy lists on left page 4, and the options the engine's paste
// reads.
#include "MAIN.h"
#include "mainexplorerhost.h"

#include "radiogroup.h"

#include "dialogs/infUnit.h"
#include "engine/enginehost.h"
#include "engine/helpers.h"
#include "explorer/win.h"
#include "lists/Kopilisterne.h"
#include "trees/KopierPaste.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The copy-lists window's view of the main window.
class MainClipboardHost : public QObject, public ClipboardHost
{
public:
    // Parenting the host to the main window lets Qt delete it with that window; m is kept as a
    // reference, so the host must never outlive it.
    explicit MainClipboardHost(Tmainform &main) : QObject(&main), m(main) {}
    // Defined below the class so it can clear s_host once that pointer is declared.
    ~MainClipboardHost() override;

    QString OptMappe() const override { return m.OptMappe; }
    // The eight paste options are read from the controls on every call, so the copy-lists window
    // always gets the current ticks and radio choices; unlike showCount, it expects every control
    // to exist.
    CopyOptions options() const override
    {
        CopyOptions o;
        o.kopiCheck = m.controls().kopiCheck->isChecked();
        o.rydCheck = m.controls().rydCheck->isChecked();
        o.LukCheck = m.controls().LukCheck->isChecked();
        o.papirkurvCheck = m.controls().papirkurvCheck->isChecked();
        o.DragDropCheck = m.controls().DragDropCheck->isChecked();
        o.opdaterCheck = m.controls().opdaterCheck->isChecked();
        o.spmBox = m.controls().spmBox->itemIndex();
        o.resultBox = m.controls().resultBox->itemIndex();
        return o;
    }
    // The inverse of options(): each field is written back to the control it was read from.
    void setOptions(const CopyOptions &o) override
    {
        m.controls().kopiCheck->setChecked(o.kopiCheck);
        m.controls().rydCheck->setChecked(o.rydCheck);
        m.controls().LukCheck->setChecked(o.LukCheck);
        m.controls().papirkurvCheck->setChecked(o.papirkurvCheck);
        m.controls().DragDropCheck->setChecked(o.DragDropCheck);
        m.controls().opdaterCheck->setChecked(o.opdaterCheck);
        m.controls().spmBox->setItemIndex(o.spmBox);
        m.controls().resultBox->setItemIndex(o.resultBox);
    }
    // The null checks cover calls made before connectCopyLists has created the count boxes. A
    // cancel action is enabled only for a non-empty list: for example, mapper 0 and filer 3 enable
    // only the file cancel.
    void showCount(int mapper, int filer) override
    {
        if (m.controls().EditMappe)
            m.controls().EditMappe->setText(QString::number(mapper));
        if (m.controls().EditFil)
            m.controls().EditFil->setText(QString::number(filer));
        if (m.controls().aAnnullerMapper)
            m.controls().aAnnullerMapper->setEnabled(mapper > 0);
        if (m.controls().aAnnullerFiler)
            m.controls().aAnnullerFiler->setEnabled(filer > 0);
    }
    void StifinderEks() override { m.aktiverWinform(false, QString()); }
    void StifinderNy() override { m.makeNewStifinder(); }
    // Returns false in two ways. With no explorer, it says that one is needed. When the first
    // explorer's engine is busy, it returns false silently. Otherwise it hands that engine the
    // window's folder and file lists, or null when there is no window, and returns the engine's
    // count result.
    bool BeregnSize() override
    {
        auto *w = qobject_cast<Twinform *>(m.firstExplorer());
        if (!w) {
            Tinfform::showMessage(QStringLiteral("Der skal være en Filfinder inde."));
            return false;
        }
        // Counting refills the lists that a running paste or delete of this engine walks.
        if (!w->funkReady)
            return false;
        const CommandScope busy(w);
        w->funkX->SetMappeList(m.listeform ? m.listeform->Mappeliste : nullptr);
        w->funkX->SetFilList(m.listeform ? m.listeform->Filliste : nullptr);
        return w->funkX->getSizeOfMF();
    }
    void InfoHelp(const QString &page, const QString &title) override { m.InfoHelp(page, title); }
    // The first activation adds a tab with the caption and selects it; later ones call
    // setTheBooks(1) instead. Both paths reset ProgramNo to 0 and focus the tab by caption.
    void activated(const QString &caption, bool foersteGang) override
    {
        if (foersteGang) {
            m.controls().tc->addTab(caption);
            m.SetTCindex(caption);
        } else {
            m.setTheBooks(1);
        }
        m.ProgramNo = 0;
        m.fokusTab(caption);
    }
    // The tab is removed first. Then every explorer's engine drops its list pointers, so none is
    // left pointing into the closing window.
    void closed(const QString &caption) override
    {
        m.CloseTab(caption);
        // The lists go with the window: no engine may keep using them.
        for (QWidget *e : m.explorers()) {
            if (auto *w = qobject_cast<Twinform *>(e); w) {
                w->funkX->SetMappeList(nullptr);
                w->funkX->SetFilList(nullptr);
            }
        }
        // The count boxes return to the "Ingen" text they start with, and both cancel actions are
        // turned off.
        m.controls().EditMappe->setText(QStringLiteral("Ingen"));
        m.controls().EditFil->setText(QStringLiteral("Ingen"));
        m.controls().aAnnullerMapper->setEnabled(false);
        m.controls().aAnnullerFiler->setEnabled(false);
    }
    void HintInfo(const QString &hint) override { m.UdskrivInfo(hint); }

private:
    Tmainform &m;
};

// The single host shared by createClipboard and getSizeOfKlipbord; it stays null until
// connectCopyLists runs.
MainClipboardHost *s_host = nullptr;

// Clearing the pointer keeps getSizeOfKlipbord from reaching a deleted host.
MainClipboardHost::~MainClipboardHost()
{
    if (s_host == this)
        s_host = nullptr;
}

} // namespace

// This must run after the option page and aVisKlipbordet exist, because it reads spmBox's parent
// page and connects that action. It creates the host, links the engine's paste options to the
// controls and adds the copy-list group box to the page.
void Tmainform::connectCopyLists()
{
    s_host = new MainClipboardHost(*this);
    // Each lambda reads its control at the moment the engine asks, so a change made while lists
    // are pending takes effect on the next paste.
    CopyListOptions &link = m_explorerHost->engineContext().copyOptions;
    link.resultBox = [this] { return ui.resultBox->itemIndex(); };
    link.spmBox = [this] { return ui.spmBox->itemIndex(); };
    link.LukCheck = [this] { return ui.LukCheck->isChecked(); };
    link.opdaterCheck = [this] { return ui.opdaterCheck->isChecked(); };
    // Each size report updates the window, if open, and the label on left page 4. For example, 12
    // files give SizeKort(size) followed by "  Filer: 12".
    connect(&engineEvents(), &EngineEvents::copyListSizes, this, [this](qint64 size, int mapper, int filer) {
        if (listeform)
            listeform->showSize(size, mapper, filer);
        if (ui.kopiSizeLabel)
            ui.kopiSizeLabel->setText(SizeKort(size) + QStringLiteral("  Filer: ") + QString::number(filer));
    });

    // The copy-list facts sit above the paste options of left page 4.
    auto *page = ui.spmBox->parentWidget();
    // If the page's layout is not a vertical box, the cast gives null and the group box is built
    // but never inserted.
    auto *layout = qobject_cast<QVBoxLayout *>(page->layout());
    auto *box = new QGroupBox(QStringLiteral("Klipbordet"), page);
    auto *form = new QFormLayout(box);
    // The page's narrow margins and small count fields: the panel is 286 pixels wide.
    form->setContentsMargins(2, form->contentsMargins().top(), 2, form->contentsMargins().bottom());
    ui.EditFil = new QLineEdit(QStringLiteral("Ingen"), box);
    ui.EditFil->setObjectName(QStringLiteral("EditFil"));
    ui.EditMappe = new QLineEdit(QStringLiteral("Ingen"), box);
    ui.EditMappe->setObjectName(QStringLiteral("EditMappe"));
    // Both count fields are capped at 70 pixels.
    for (QLineEdit *e : {ui.EditFil, ui.EditMappe})
        e->setMaximumWidth(70);
    // Both cancel actions start disabled until showCount reports a non-empty list.
    ui.aAnnullerFiler = new QAction(QIcon::fromTheme(QStringLiteral("edit-clear")), QString(), this);
    ui.aAnnullerFiler->setStatusTip(QStringLiteral("Annuller kopiering af filer"));
    ui.aAnnullerFiler->setToolTip(ui.aAnnullerFiler->statusTip());
    ui.aAnnullerMapper = new QAction(QIcon::fromTheme(QStringLiteral("edit-clear")), QString(), this);
    ui.aAnnullerMapper->setStatusTip(QStringLiteral("Annuller kopiering af mapper"));
    ui.aAnnullerMapper->setToolTip(ui.aAnnullerMapper->statusTip());
    ui.aCountClipboard =
        new QAction(QIcon::fromTheme(QStringLiteral("dialog-information")), QStringLiteral("Info"), this);
    ui.aCountClipboard->setStatusTip(QStringLiteral("Informer om størrelsen på valgte elementer i klipbordet"));
    ui.aCountClipboard->setToolTip(ui.aCountClipboard->statusTip());
    // Builds one row: a read-only count field that takes the spare width, then an auto-raised
    // button that runs the given action.
    const auto linje = [box](QLineEdit *edit, QAction *a) {
        edit->setReadOnly(true);
        auto *row = new QHBoxLayout;
        row->addWidget(edit, 1);
        auto *b = new QToolButton(box);
        b->setDefaultAction(a);
        b->setAutoRaise(true);
        row->addWidget(b);
        return row;
    };
    form->addRow(QStringLiteral("Antal filer i klipbordet"), linje(ui.EditFil, ui.aAnnullerFiler));
    form->addRow(QStringLiteral("Antal mapper i klipbordet"), linje(ui.EditMappe, ui.aAnnullerMapper));
    ui.kopiSizeLabel = new QLabel(box);
    ui.kopiSizeLabel->setObjectName(QStringLiteral("kopiSizeLabel"));
    ui.kopiSizeLabel->setWordWrap(true);
    auto *beregn = new QToolButton(box);
    beregn->setDefaultAction(ui.aCountClipboard);
    beregn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Room for icon and caption: squeezed to its size hint the style shortens "Info" to "...".
    beregn->setMinimumWidth(beregn->sizeHint().width() + 12);
    // The size button stands in the label column, with the size text wrapping beside it.
    form->addRow(beregn, ui.kopiSizeLabel);
    // Inserting at spmBox's index places the group box directly above the paste options.
    if (layout)
        layout->insertWidget(layout->indexOf(ui.spmBox), box);
    ui.aAnnullerFiler->setEnabled(false);
    ui.aAnnullerMapper->setEnabled(false);
    // Both cancels do nothing when the copy-lists window is closed, since the lists live in that
    // window.
    connect(ui.aAnnullerFiler, &QAction::triggered, this, [this] {
        if (listeform)
            listeform->Filliste->clear();
    });
    connect(ui.aAnnullerMapper, &QAction::triggered, this, [this] {
        if (listeform)
            listeform->Mappeliste->clear();
    });
    connect(ui.aCountClipboard, &QAction::triggered, this, &Tmainform::getSizeOfKlipbord);
    connect(ui.aVisKlipbordet, &QAction::triggered, this, [this] { createClipboard(true); });
}

// The previously active sub-window is remembered before anything is created. A new window made
// with vis false hands focus back to it, so after a copy the explorer that copied stays in front.
// An existing window with vis false is left where it is.
Tlisteform *Tmainform::createClipboard(bool vis)
{
    QMdiSubWindow *foer = m_mdi->activeSubWindow();
    const bool ny = !listeform;
    if (ny) {
        listeform = new Tlisteform(s_host);
        addChild(listeform);
    }
    // Finds listeform's own sub-window among all those in the MDI area.
    for (QMdiSubWindow *sub : m_mdi->subWindowList()) {
        if (sub->widget() != listeform)
            continue;
        if (vis) {
            m_mdi->setActiveSubWindow(sub);
            sub->showMaximized();
        } else if (ny && foer && foer != sub) {
            // Made for a copy that does not show it: the window that copied stays in front.
            m_mdi->setActiveSubWindow(foer);
        }
    }
    return listeform;
}

// Does nothing while the copy-lists window is closed.
void Tmainform::ClearCopyLister()
{
    if (listeform)
        listeform->ClearCopyLister();
}

// Does nothing while the copy-lists window is closed.
void Tmainform::sletBeggeListerExecute()
{
    if (listeform)
        listeform->sletBeggeListerExecute();
}

// "First" follows the order of explorers(); null when there are none.
QWidget *Tmainform::firstExplorer() const
{
    const QList<QWidget *> list = explorers();
    return list.isEmpty() ? nullptr : list.first();
}

// True with no explorer, so the command stays enabled and BeregnSize can report the missing one;
// otherwise true only while the first engine is ready.
bool Tmainform::clipboardCanBeCounted() const
{
    // Without an explorer the command stays on and says that one is needed.
    auto *w = qobject_cast<Twinform *>(firstExplorer());
    return !w || w->funkReady;
}

// Does nothing before connectCopyLists has created the host; BeregnSize's result is not used here.
void Tmainform::getSizeOfKlipbord()
{
    if (s_host)
        s_host->BeregnSize();
}
