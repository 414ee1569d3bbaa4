/*
 * Builds the WMI window and drives its four steps: fetch a class list with a script, load it into
 * the box, choose a class, and write and open a script for that class. The fetch button runs the
 * installation's class-list script, which writes classes.txt into the user's WMI folder; a process
 * watch reports its exit and fetchTimer stops it if it runs too long. The write buttons run one of
 * two writer scripts; Timer1 then polls through a background job until the new .vbs file appears,
 * and opens it. Button enabling combines namespaceDone and wmiDone with three "file is there"
 * flags. Those flags are filled by one background look at a time, started by folder-watcher
 * signals, by idle ticks and by updateActions. m_scriptWait numbers each wait, so answers that
 * belong to an older wait are dropped.
 */
#include "wmiform.h"
#include "rules/wmiclasses.h"

#include "dialogs/hintedbuttons.h"
#include "dialogs/infUnit.h"
#include "engine/job.h"
#include "platform/files.h"
#include "platform/folderwatch.h"
#include "platform/shell.h"
#include "platform/textfile.h"
#include "platform/winpath.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <memory>

namespace {

// The first entry of the class box is this prompt, so index 0 means no class is chosen; every
// check therefore tests currentIndex() > 0, which also rules out -1 for an empty box.
const char kChoose[] = "Vælg en wmi class";

} // namespace

TwmiForm::TwmiForm(WmiHost &host, QWidget *parent) : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("wmiform"));
    setWindowTitle(QStringLiteral("WMI"));
    wmiMappe = m_host.BrugerMappe() + QStringLiteral("\\WMI");
    wmidir = m_host.programmappe() + QStringLiteral("\\Programfiler");
    // wmiFile fetches the class list; the two udskriv scripts beside it write the per-class
    // script, as plain text or HTML output.
    wmiFile = wmidir + QStringLiteral("\\_wmiClasses.wsf");
    // What the scripts produce goes into the user's own folder: an installed program's
    // folders are not the user's to write.
    classFile = wmiMappe + QStringLiteral("\\classes.txt");
    udskrivFile = wmidir + QStringLiteral("\\_udskrivKode.wsf");
    udskrivFileHTML = wmidir + QStringLiteral("\\_udskrivKodeHTML.wsf");
    // The folder must exist before any script runs, because every script is run with it as the
    // working folder and writes its output into it; writeScript does nothing if the folder is
    // gone.
    if (!platform::folderExists(wmiMappe))
        platform::createFolders(wmiMappe);

    auto *l = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    ui.heading = new QLabel(QStringLiteral("WMI"), this);
    ui.heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt"));
    top->addWidget(ui.heading);
    top->addStretch();
    ui.infoButton = hintedToolButton(QStringLiteral("Information"), QStringLiteral("Information: WMI boksen"), this);
    ui.infoButton->setIcon(QIcon::fromTheme(QStringLiteral("dialog-information"),
                                            style()->standardIcon(QStyle::SP_MessageBoxInformation)));
    ui.infoButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ui.closeButton = hintedToolButton(QStringLiteral("Luk"), QStringLiteral("Luk WMI"), this);
    top->addWidget(ui.infoButton);
    top->addWidget(ui.closeButton);
    l->addLayout(top);
    ui.guide =
        new QLabel(QStringLiteral("1. Indlæs WMI klasser  2. Vælg klasse  3. Skriv scriptet  4. Se output"), this);
    ui.guide->setWordWrap(true);
    l->addWidget(ui.guide);

    auto *classes = new QGroupBox(QStringLiteral("Namespace: root\\CIMV2"), this);
    auto *cl = new QVBoxLayout(classes);
    auto *fetch = new QHBoxLayout;
    ui.fetchButton = hintedToolButton(
        QStringLiteral("Hent classes"),
        QStringLiteral("Hent (opdater) systemets wmi classes til namespace root/CIMV2. Dette kan tage lidt tid!"),
        classes);
    ui.loadButton = hintedToolButton(QStringLiteral("Indlæs classes"),
                                     QStringLiteral("Indlæs classes til Namespace: root\\CIMV2 "), classes);
    fetch->addWidget(ui.fetchButton);
    fetch->addWidget(ui.loadButton);
    fetch->addStretch();
    cl->addLayout(fetch);
    ui.classBox = new QComboBox(classes);
    ui.classBox->setObjectName(QStringLiteral("classBox"));
    ui.classBox->setMaxVisibleItems(24);
    cl->addWidget(ui.classBox);
    auto *search = new QFormLayout;
    auto *searchRow = new QHBoxLayout;
    ui.searchEdit = new QLineEdit(classes);
    ui.searchEdit->setObjectName(QStringLiteral("soegeEdit"));
    ui.searchEdit->setToolTip(QStringLiteral("Søgefelt"));
    ui.searchEdit->setStatusTip(ui.searchEdit->toolTip());
    ui.searchButton =
        hintedToolButton(QStringLiteral("Søg"), QStringLiteral("Indfør søgetekst og søg på Google"), classes);
    ui.searchButton->setAutoRaise(true);
    ui.searchButton->setStyleSheet(QStringLiteral("color: palette(link); text-decoration: underline"));
    searchRow->addWidget(ui.searchEdit, 1);
    searchRow->addWidget(ui.searchButton);
    search->addRow(QStringLiteral("Søge tekst"), searchRow);
    cl->addLayout(search);
    auto *write = new QHBoxLayout;
    ui.writeButton =
        hintedToolButton(QStringLiteral("Skriv scriptet"), QStringLiteral("Skriver scriptet og åbner det"), classes);
    ui.writeHtmlButton =
        hintedToolButton(QStringLiteral("Skriv HTML"),
                         QStringLiteral("Skriver scriptet og åbner det. Når det køres er output en html fil"), classes);
    write->addWidget(ui.writeButton);
    write->addWidget(ui.writeHtmlButton);
    write->addStretch();
    cl->addLayout(write);
    l->addWidget(classes);
    l->addStretch();

    auto *bottom = new QHBoxLayout;
    // Both bottom buttons take their caption and hint from the applet table entry found by script
    // name, and start that entry through startApplet.
    const Applet *system = appletByScript(QStringLiteral("systemoplysninger.vbs"));
    const Applet *devices = appletByScript(QStringLiteral("enhedshåndtering.vbs"));
    ui.systemButton = hintedToolButton(QString::fromUtf8(system->caption), QString::fromUtf8(system->hint), this);
    ui.deviceButton = hintedToolButton(QString::fromUtf8(devices->caption), QString::fromUtf8(devices->hint), this);
    bottom->addWidget(ui.systemButton);
    bottom->addWidget(ui.deviceButton);
    bottom->addStretch();
    l->addLayout(bottom);

    // Timer1 and fetchTimer tick once a second, so the default scriptWaitTicks of 30 gives a wait
    // of about 30 seconds; idleTimer runs every 250 ms.
    ui.Timer1 = new QTimer(this);
    ui.Timer1->setInterval(1000);
    ui.fetchTimer = new QTimer(this);
    ui.fetchTimer->setInterval(1000);
    ui.idleTimer = new QTimer(this);
    ui.idleTimer->setInterval(250);

    connect(ui.infoButton, &QToolButton::clicked, this,
            [this] { m_host.InfoHelp(QStringLiteral("WMI"), QStringLiteral("WMI")); });
    connect(ui.closeButton, &QToolButton::clicked, this, [this] {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
    });
    connect(ui.fetchButton, &QToolButton::clicked, this, &TwmiForm::fetchButtonClick);
    connect(ui.loadButton, &QToolButton::clicked, this, &TwmiForm::loadButtonClick);
    // Only a real class is copied into the search field; the prompt (index 0) and a cleared box
    // (-1) leave the field as it is.
    connect(ui.classBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index > 0)
            ui.searchEdit->setText(ui.classBox->itemText(index));
        updateActions();
    });
    connect(ui.searchButton, &QToolButton::clicked, this, [this] {
        // Percent-encoded as the main window's search box does: a raw "+" would read as a blank.
        QUrl url(QStringLiteral("https://www.google.com/search"));
        // Example: "Win32_Process" is sent unchanged and "a+b" becomes q=a%2Bb; StrictMode keeps
        // the query text exactly as it was encoded.
        url.setQuery(QStringLiteral("q=") + QString::fromLatin1(QUrl::toPercentEncoding(ui.searchEdit->text())),
                     QUrl::StrictMode);
        const int code =
            platform::shellExecute(m_host.launcher(), QStringLiteral("open"), url.toString(QUrl::FullyEncoded));
        // A result of 32 or less is treated as failure and handed to the host as an error number;
        // the same check follows every launch in this file.
        if (code <= 32)
            m_host.ErrorInfo(code);
    });
    connect(ui.writeButton, &QToolButton::clicked, this, [this] { writeScript(false); });
    connect(ui.writeHtmlButton, &QToolButton::clicked, this, [this] { writeScript(true); });
    connect(ui.systemButton, &QToolButton::clicked, this, [this, system] { startApplet(m_host, *system, this); });
    connect(ui.deviceButton, &QToolButton::clicked, this, [this, devices] { startApplet(m_host, *devices, this); });
    connect(ui.Timer1, &QTimer::timeout, this, &TwmiForm::Timer1Timer);
    connect(ui.fetchTimer, &QTimer::timeout, this, &TwmiForm::fetchTimerTimer);
    // A folder whose changes are not all reported (a share) is looked at on every tick.
    m_watcher = new platform::FolderWatcher(this);
    connect(m_watcher, &platform::FolderWatcher::changed, this, &TwmiForm::lookAtFiles);
    connect(m_watcher, &platform::FolderWatcher::gone, this, &TwmiForm::lookAtFiles);
    connect(m_watcher, &platform::FolderWatcher::stateChanged, this, &TwmiForm::lookAtFiles);
    m_watcher->setFolders({wmiMappe, wmidir});
    // Each tick sets the buttons from the flags already known, which costs little, and asks for a
    // new look for each watched folder whose state says its changes may not be reported;
    // lookAtFiles folds repeated requests into one.
    connect(ui.idleTimer, &QTimer::timeout, this, [this] {
        showActions();
        for (const QString &folder : m_watcher->folders())
            if (platform::needsCheck(m_watcher->state(folder)))
                lookAtFiles();
    });
    ui.idleTimer->start();
    updateActions();
    // The window is at least 460 by 580, even when its layout would be smaller.
    resize(sizeHint().expandedTo(QSize(460, 580)));
}

void TwmiForm::unknownError()
{
    QMessageBox::information(this, windowTitle(), QStringLiteral("Der opstod en ukendt fejl."));
}

void TwmiForm::updateActions()
{
    showActions();
    lookAtFiles();
}

void TwmiForm::showActions()
{
    const bool chosen = ui.classBox->currentIndex() > 0;
    // Fetch is offered until a fetch starts; only fetchFailed offers it again.
    ui.fetchButton->setEnabled(!namespaceDone);
    // Load needs the class list on disk and a list not loaded yet; loading sets wmiDone, and the
    // next fetch clears it.
    ui.loadButton->setEnabled(!wmiDone && m_classFileThere);
    ui.writeButton->setEnabled(chosen && m_writerThere);
    ui.writeHtmlButton->setEnabled(chosen && m_htmlWriterThere);
}

void TwmiForm::lookAtFiles()
{
    // While a look runs, a new request only marks that another look is needed, so at most one job
    // runs and the latest request is not lost. For example, three folder signals during one look
    // lead to exactly one further look.
    if (m_look) {
        m_lookAgain = true;
        return;
    }
    m_lookAgain = false;
    struct Answer
    {
        bool classFile = false, writer = false, htmlWriter = false;
    };
    // The job fills the answer on its own thread and the finished handler reads it later; the
    // shared pointer keeps it alive for both lambdas.
    auto answer = std::make_shared<Answer>();
    // The paths are copied into the job, so the worker never reads the window's member strings.
    m_look = startJob([answer, files = QStringList{classFile, udskrivFile, udskrivFileHTML}](std::stop_token) {
        answer->classFile = platform::fileExists(files[0]);
        answer->writer = platform::fileExists(files[1]);
        answer->htmlWriter = platform::fileExists(files[2]);
        return true;
    });
    connect(m_look, &Job::finished, this, [this, answer](bool completed) {
        m_look = nullptr;
        // A look that did not complete leaves the earlier flags as they were.
        if (completed) {
            m_classFileThere = answer->classFile;
            m_writerThere = answer->writer;
            m_htmlWriterThere = answer->htmlWriter;
            showActions();
        }
        // m_look is already null here, so this call starts a new job instead of only marking
        // another look.
        if (m_lookAgain)
            lookAtFiles();
    });
}

void TwmiForm::fetchButtonClick()
{
    // Nothing happens without the class-list script, or while a fetch is still running.
    if (!platform::fileExists(wmiFile) || m_fetchWatch)
        return;
    ui.classBox->clear();
    m_classes.clear();
    // A list left from before must not pass for the new one.
    if (platform::pathExists(classFile) && platform::deleteFile(classFile) != platform::FsResult::Ok) {
        unknownError();
        return;
    }
    // Cleared at once, so Load stays off until a look finds the newly written file.
    m_classFileThere = false;
    auto *watch = new platform::ProcessWatch(this);
    // The class file's path is the script's only argument; a valid watch comes back only when the
    // launch succeeded.
    const int code = platform::runScript(m_host.launcher(), wmiFile, {classFile}, wmiMappe, watch);
    // wmiDone is reset even if the launch fails, so a list fetched later can be loaded.
    wmiDone = false;
    if (code <= 32) {
        delete watch;
        m_host.ErrorInfo(code);
        updateActions();
        return;
    }
    // Set only after a successful launch; it disables the fetch button while the script runs and
    // after it succeeds.
    namespaceDone = true;
    m_fetchWatch = watch;
    connect(watch, &platform::ProcessWatch::finished, this, [this, watch](int status) {
        // deleteLater, because this handler runs inside the watch's own signal.
        watch->deleteLater();
        m_fetchWatch = nullptr;
        ui.fetchTimer->stop();
        // Success needs both exit status 0 and the class file on disk. Otherwise the watch's own
        // message is used, or else a text built from the status, where a negative status means the
        // script did not finish.
        if (status == 0 && platform::fileExists(classFile)) {
            updateActions();
            return;
        }
        QString why = watch->message();
        if (why.isEmpty())
            why = status < 0 ? QStringLiteral("Scriptet %1 blev ikke færdigt.").arg(winpath::fileName(wmiFile))
                             : QStringLiteral("Scriptet %1 sluttede med fejlkode %2.")
                                   .arg(winpath::fileName(wmiFile))
                                   .arg(status);
        fetchFailed(why);
    });
    // A script that hangs is stopped after its wait, and said so.
    m_fetchTicks = 0;
    // The tick count is reset before the timer starts, so each fetch gets the full
    // scriptWaitTicks.
    ui.fetchTimer->start();
    updateActions();
}

void TwmiForm::fetchFailed(const QString &why)
{
    // Another try needs no new window.
    namespaceDone = false;
    updateActions();
    Tinfform::showMessage(QStringLiteral("Klasselisten blev ikke hentet.\r") + why);
}

void TwmiForm::loadButtonClick()
{
    // An empty result, whether from a missing file, an unreadable file or no classes in it, is
    // reported as an unknown error and leaves the box as it was.
    const QStringList classes = wmiclasses::classList(platform::readLines(classFile));
    if (classes.isEmpty()) {
        unknownError();
        return;
    }
    // Kept so that writeScript only passes a name that came from this list.
    m_classes = classes;
    ui.classBox->clear();
    ui.classBox->addItem(QString::fromUtf8(kChoose));
    ui.classBox->addItems(classes);
    ui.classBox->setCurrentIndex(0);
    wmiDone = true;
    updateActions();
}

void TwmiForm::writeScript(bool html)
{
    const QString klasse = ui.classBox->currentText();
    // Only a name from the loaded list, and a plain one, reaches the writer's command line.
    if (ui.classBox->currentIndex() <= 0 || !m_classes.contains(klasse) || !wmiclasses::isClassName(klasse))
        return;
    if (!platform::folderExists(wmiMappe))
        return;
    // Stopping Timer1 ends any earlier wait; the m_scriptWait check below then drops a look still
    // running for it.
    ui.Timer1->stop();
    vbsFile = winpath::join(wmiMappe, wmiclasses::scriptFileName(klasse, html));
    // The old script is deleted first, so finding the file later means the writer produced it
    // anew.
    if (platform::pathExists(vbsFile) && platform::deleteFile(vbsFile) != platform::FsResult::Ok) {
        unknownError();
        return;
    }
    auto *watch = new platform::ProcessWatch(this);
    const int code =
        platform::runScript(m_host.launcher(), html ? udskrivFileHTML : udskrivFile, {klasse}, wmiMappe, watch);
    if (code <= 32) {
        delete watch;
        m_host.ErrorInfo(code);
        return;
    }
    // A writer that fails is reported at once, not after the whole wait.
    const QString written = vbsFile;
    connect(watch, &platform::ProcessWatch::finished, this, [this, watch, written](int status) {
        watch->deleteLater();
        // Success is left to Timer1's polling. A failure is ignored when a newer wait has changed
        // vbsFile, or when the wait has already ended because the file was found or the time ran
        // out.
        if (status == 0 || written != vbsFile || !ui.Timer1->isActive())
            return;
        ui.Timer1->stop();
        const QString why = !watch->message().isEmpty()
                                ? watch->message()
                                : QStringLiteral("Skrivescriptet sluttede med fejlkode %1.").arg(status);
        Tinfform::showMessage(QStringLiteral("Scriptet %1 blev ikke skrevet.\r").arg(winpath::fileName(written)) + why);
    });
    // A new wait: its tick count starts at zero, and its number makes answers from older looks
    // stale.
    m_ticks = 0;
    ++m_scriptWait;
    ui.Timer1->start();
}

void TwmiForm::Timer1Timer()
{
    // Ticks are counted even while a look is running, so a share that answers slowly still reaches
    // the time limit. That limit is judged only when a look finds nothing.
    ++m_ticks;
    // The answer of a look under way decides, also on the last tick.
    if (m_scriptLook)
        return;
    // The path and the wait number are taken now, so the answer can be matched to this wait.
    const QString written = vbsFile;
    const int wait = m_scriptWait;
    auto found = std::make_shared<bool>(false);
    m_scriptLook = startJob([written, found](std::stop_token) {
        *found = platform::fileExists(written);
        return true;
    });
    connect(m_scriptLook, &Job::finished, this, [this, wait, found](bool completed) {
        m_scriptLook = nullptr;
        // A wait that has ended, or one begun since (its old script deleted), is not this
        // look's to act on.
        if (!completed || !ui.Timer1->isActive() || wait != m_scriptWait)
            return;
        // Found: the wait ends, the script is opened with the WMI folder as its working folder,
        // and the folder is passed to the host with opdater false.
        if (*found) {
            ui.Timer1->stop();
            const int code = platform::shellExecute(m_host.launcher(), QStringLiteral("open"), vbsFile, {}, wmiMappe);
            if (code <= 32)
                m_host.ErrorInfo(code);
            m_host.aktiverWinform(false, wmiMappe);
            return;
        }
        // With 1-second ticks and 30 ticks, a writer that produces nothing is reported after about
        // 30 seconds.
        if (m_ticks >= scriptWaitTicks) {
            ui.Timer1->stop();
            Tinfform::showMessage(QStringLiteral("Scriptet %1 blev ikke skrevet.\rSkrivescriptet gav intet resultat.")
                                      .arg(winpath::fileName(vbsFile)));
        }
    });
}

void TwmiForm::fetchTimerTimer()
{
    // Example: ticks 1 to 29 return at once; at tick 30, if the script is still watched, it is
    // stopped. If the script already finished, its handler has cleared m_fetchWatch and stopped
    // this timer.
    if (++m_fetchTicks < scriptWaitTicks || !m_fetchWatch)
        return;
    ui.fetchTimer->stop();
    platform::ProcessWatch *watch = m_fetchWatch;
    m_fetchWatch = nullptr;
    // Disconnected first, so the finished signal sent on stop does not report a second failure.
    watch->disconnect(this);
    watch->stop();
    watch->deleteLater();
    fetchFailed(QStringLiteral("Scriptet %1 gav intet resultat.").arg(winpath::fileName(wmiFile)));
}

void TwmiForm::closeEvent(QCloseEvent *event)
{
    // All timers stop and a running class-list script is stopped, so nothing reaches the window
    // after it closes.
    ui.Timer1->stop();
    ui.fetchTimer->stop();
    if (m_fetchWatch)
        m_fetchWatch->stop();
    ui.idleTimer->stop();
    QWidget::closeEvent(event);
}
