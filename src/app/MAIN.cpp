#include "MAIN.h"

#include "platform/environment.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

Tmainform::Tmainform(QWidget *parent) : QMainWindow(parent)
{
    s_instance = this;
    m_mdi = new QMdiArea(this);
    setCentralWidget(m_mdi);
    resize(1228, 800);
    createActions();
    FormCreate();
}

Tmainform::~Tmainform()
{
    if (!m_closed && m_startError.isEmpty())
        FormClose();
    if (s_instance == this)
        s_instance = nullptr;
}

QString Tmainform::getBrugernavn() const { return ::getBrugernavn(); }

void Tmainform::createActions()
{
    LukProgram = new QAction(QStringLiteral("LukProgram"), this);
    LukProgram->setObjectName(QStringLiteral("LukProgram"));
    LukProgram->setStatusTip(QStringLiteral("Lukker programmet: Ctrl+Q"));
    LukProgram->setToolTip(LukProgram->statusTip());
    LukProgram->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    LukProgram->setShortcutContext(Qt::ApplicationShortcut);
    connect(LukProgram, &QAction::triggered, this, &QWidget::close);
    addAction(LukProgram);
}

void Tmainform::makeMapper()
{
    Abrugernavn = getBrugernavn();
    setWindowTitle(QStringLiteral("Vedrolin: ") + Abrugernavn);
    FolderLayout l;
    m_startError = makeFolderLayout(Abrugernavn, l);
    hovedmappe = l.hovedmappe;
    programmappe = l.programmappe;
    strukturDir = l.strukturDir;
    infoDir = l.infoDir;
    appletsDir = l.appletsDir;
    ikonDir = l.ikonDir;
    scriptDir = l.scriptDir;
    BrugerMappe = l.BrugerMappe;
    dosMappe = l.dosMappe;
    NotatMappe = l.NotatMappe;
    OptMappe = l.OptMappe;
    optFilnavn = l.optFilnavn;
    ghStrukName = l.ghStrukName;
    ghStrukCap = QStringList(6);
    mappestrukturDir = l.mappestrukturDir;
    brugerKalenderMappe = l.brugerKalenderMappe;
    brugerNotatMappe = l.brugerNotatMappe;
}

void Tmainform::FormCreate()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    NewCount = 0;
    opstart = true;
    DatoerCaption = QStringLiteral("Datoer");
    ProgramNo = -1;
    makeMapper();
    if (m_startError.isEmpty()) {
        createPersistentLists();
        // Main settings and the style list of the options page come with the settings.
    }
    QApplication::restoreOverrideCursor();
}

void Tmainform::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (opstart && m_startError.isEmpty()) {
        opstart = false;
        FormShow();
    }
}

void Tmainform::FormShow()
{
    // 1. the favourite and command lists
    loadPersistentLists();
    // 2. the active program, 3. the menu of home-made structures, 5. the holidays' year,
    // 6. the first explorer, 7. the help-topic tree, 8. the notes list, 9. the command
    // list's save button and 10. the slot captions come with their windows and pages.
    NewCount = 0; // 4.
    ghStrukCap.clear(); // 10. freed after the first show
}

void Tmainform::closeEvent(QCloseEvent *event)
{
    if (!m_closed && m_startError.isEmpty())
        FormClose();
    event->accept();
}

void Tmainform::FormClose()
{
    m_closed = true;
    // 1. the main settings are written with the settings pages.
    savePersistentLists(); // 2.
    freePersistentLists(); // 3.
    ghStrukName.clear();
    // 4. every child window, from the last to the first
    const QList<QMdiSubWindow *> children = m_mdi->subWindowList(QMdiArea::CreationOrder);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        (*it)->close();
}
