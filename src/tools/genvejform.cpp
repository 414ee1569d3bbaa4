/*
 * Builds a form for creating a shortcut from three fields: target, placement folder and name. Each
 * field can be typed in or filled from the host's current path. A 250 ms idle timer and the
 * text-change signals re-run updateActions, which asks PathCheck to classify the host path and
 * enables the fill and create buttons to match. Creation checks the fields and launches a script
 * through the host, passing the target and the shortcut path. It then hands timerFilename and
 * timerCount to Timer1Timer, which polls once a second, up to ten times, for the shortcut file to
 * appear.
 */
#include "genvejform.h"

#include "pathcheck.h"

#include "dialogs/hintedbuttons.h"
#include "dialogs/infUnit.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "platform/winpath.h"
#include "rules/renamerules.h"

#include <QAction>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace shortcut {

// Builds the shortcut file path by adding ".desktop" to the name and joining it under the
// placement folder; createShortcutExecute checks this path for an existing file and Timer1Timer
// later polls for it.
QString shortcutPath(const QString &placement, const QString &name)
{
    return winpath::join(placement, name + QStringLiteral(".desktop"));
}

// Produces the script's argument string: the target, then the shortcut path, each in double quotes
// and separated by one space.
QString scriptParameters(const QString &target, const QString &shortcut)
{
    const auto quoted = [](QString s) {
        if (s.endsWith(QLatin1Char('\\')))
            s += QLatin1Char('\\');
        return QLatin1Char('"') + s + QLatin1Char('"');
    };
    return quoted(target) + QLatin1Char(' ') + quoted(shortcut);
}

} // namespace shortcut

namespace {

// Returns a word-wrapped label so the numbered step texts wrap to the form width instead of
// widening it.
QLabel *guide(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

} // namespace

Tgenvejform::Tgenvejform(ShortcutHost &host, QWidget *parent) : QWidget(parent), m_host(host)
{
    pathBox = new PathCheck(this); // before anything that updates the actions
    setObjectName(QStringLiteral("genvejform"));
    setWindowTitle(QStringLiteral("Genveje"));
    auto *l = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    ui.heading = new QLabel(QStringLiteral("Genveje"), this);
    ui.heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt"));
    top->addWidget(ui.heading);
    top->addStretch();
    ui.infoButton = hintedToolButton(QStringLiteral("Information"), QStringLiteral("Information: Genveje"), this);
    ui.infoButton->setIcon(QIcon::fromTheme(QStringLiteral("dialog-information"),
                                            style()->standardIcon(QStyle::SP_MessageBoxInformation)));
    ui.infoButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    top->addWidget(ui.infoButton);
    // The explorer button is created only when the host supplies an action; otherwise
    // ui.explorerButton is not set here.
    if (QAction *stifinder = m_host.explorerAction()) {
        ui.explorerButton = new QToolButton(this);
        ui.explorerButton->setDefaultAction(stifinder);
        top->addWidget(ui.explorerButton);
    }
    ui.closeButton = hintedToolButton(QStringLiteral("Luk"), QStringLiteral("Luk Genveje"), this);
    top->addWidget(ui.closeButton);
    l->addLayout(top);

    auto *box = new QGroupBox(QStringLiteral("Valgte element: Genvejens destination"), this);
    auto *bl = new QVBoxLayout(box);
    bl->addWidget(guide(QStringLiteral("1. Indfør mappe, program eller fil som genvejen skal føre til."), box));
    ui.EditTarget = new QLineEdit(box);
    ui.EditTarget->setObjectName(QStringLiteral("EditTarget"));
    ui.EditTarget->setToolTip(QStringLiteral("Genvejens mål: Mappe eller program exe fil"));
    ui.EditTarget->setStatusTip(ui.EditTarget->toolTip());
    bl->addWidget(ui.EditTarget);
    auto *fillers = new QHBoxLayout;
    ui.fileButton = hintedToolButton(QStringLiteral("Indfør program eller fil"),
                                     QStringLiteral("Indfør fil der skal oprettes en genvej til"), box);
    ui.folderButton = hintedToolButton(QStringLiteral("Indfør mappe"),
                                       QStringLiteral("Indfør mappe der skal oprettes en genvej til"), box);
    fillers->addWidget(ui.fileButton);
    fillers->addWidget(ui.folderButton);
    fillers->addStretch();
    bl->addLayout(fillers);

    bl->addWidget(guide(QStringLiteral("2. Indfør mappe hvor genvejen skal placeres."), box));
    bl->addWidget(guide(QStringLiteral("Den kan naturligvist flyttes senere."), box));
    auto *fields = new QFormLayout;
    ui.EditDest = new QLineEdit(box);
    ui.EditDest->setObjectName(QStringLiteral("EditDest"));
    ui.EditDest->setToolTip(QStringLiteral("Den færdige genvejs placering"));
    ui.EditDest->setStatusTip(ui.EditDest->toolTip());
    fields->addRow(QStringLiteral("Placering"), ui.EditDest);
    bl->addLayout(fields);
    ui.locationButton =
        hintedToolButton(QStringLiteral("Indfør placering"), QStringLiteral("Indfør hvor genvejen skal placeres"), box);
    bl->addWidget(ui.locationButton, 0, Qt::AlignLeft);

    bl->addWidget(guide(QStringLiteral("3. Giv genvejen et navn."), box));
    auto *nameRow = new QFormLayout;
    ui.EditName = new QLineEdit(box);
    ui.EditName->setObjectName(QStringLiteral("EditName"));
    ui.EditName->setToolTip(QStringLiteral("Genvejens navn"));
    ui.EditName->setStatusTip(ui.EditName->toolTip());
    nameRow->addRow(QStringLiteral("Navn:"), ui.EditName);
    bl->addLayout(nameRow);

    bl->addWidget(guide(QStringLiteral("4. Opret genvejen."), box));
    ui.createShortcut = new QAction(QStringLiteral("Opret genvej"), this);
    ui.createShortcut->setStatusTip(QStringLiteral("Opret genvejen"));
    ui.createShortcut->setToolTip(ui.createShortcut->statusTip());
    ui.createButton = new QToolButton(box);
    ui.createButton->setDefaultAction(ui.createShortcut);
    bl->addWidget(ui.createButton, 0, Qt::AlignLeft);
    bl->addWidget(guide(QStringLiteral("5. Afvent at genvejen skabes."), box));
    bl->addWidget(guide(QStringLiteral("Navnene hentes fra \"Aktuelle element\"."), box));
    l->addWidget(box);
    l->addStretch();

    // Timer1 polls once a second for the script's result; idleTimer refreshes button states every
    // 250 ms, so they follow the host's current path even when nothing in this form is edited.
    ui.Timer1 = new QTimer(this);
    ui.Timer1->setInterval(1000);
    ui.idleTimer = new QTimer(this);
    ui.idleTimer->setInterval(250);
    // When PathCheck reports an answer, the fill buttons are recomputed from it.
    connect(pathBox, &PathCheck::answered, this, &Tgenvejform::showPathBox);

    connect(ui.infoButton, &QToolButton::clicked, this,
            [this] { m_host.InfoHelp(QStringLiteral("Genveje.html"), QStringLiteral("Genveje")); });
    connect(ui.closeButton, &QToolButton::clicked, this, [this] {
        // Inside an MDI area the surrounding subwindow is closed, so no empty frame is left
        // behind; otherwise the widget closes itself.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
    });
    // Both fill buttons copy the same host path into the target; showPathBox enables only the one
    // that matches whether that path is a file or a folder.
    connect(ui.fileButton, &QToolButton::clicked, this, [this] { ui.EditTarget->setText(m_host.pathText()); });
    connect(ui.folderButton, &QToolButton::clicked, this, [this] { ui.EditTarget->setText(m_host.pathText()); });
    connect(ui.locationButton, &QToolButton::clicked, this, [this] { ui.EditDest->setText(m_host.pathText()); });
    connect(ui.createShortcut, &QAction::triggered, this, &Tgenvejform::createShortcutExecute);
    // Enter in the name field first refreshes the enabled state, so the create action fires only
    // when all three fields are filled.
    connect(ui.EditName, &QLineEdit::returnPressed, this, [this] {
        updateActions();
        if (ui.createShortcut->isEnabled())
            ui.createShortcut->trigger();
    });
    connect(ui.Timer1, &QTimer::timeout, this, &Tgenvejform::Timer1Timer);
    connect(ui.idleTimer, &QTimer::timeout, this, &Tgenvejform::updateActions);
    for (QLineEdit *e : {ui.EditTarget, ui.EditDest, ui.EditName})
        connect(e, &QLineEdit::textChanged, this, &Tgenvejform::updateActions);
    ui.idleTimer->start();
    // Sets the initial enabled states at once instead of waiting for the first idle tick.
    updateActions();
    resize(sizeHint().expandedTo(QSize(460, 580)));
}

// Each setText fires textChanged, so updateActions runs after every field is set.
void Tgenvejform::setFields(const QString &target, const QString &placement, const QString &name)
{
    ui.EditTarget->setText(target);
    ui.EditDest->setText(placement);
    ui.EditName->setText(name);
}

// Has pathBox examine the host's current path, refreshes the fill buttons, then enables creation
// only when target, placement and name are all non-empty; what the fields contain is checked only
// in createShortcutExecute.
void Tgenvejform::updateActions()
{
    pathBox->look(m_host.pathText());
    showPathBox();
    ui.createShortcut->setEnabled(!ui.EditTarget->text().isEmpty() && !ui.EditName->text().isEmpty()
                                  && !ui.EditDest->text().isEmpty());
}

// The file button is enabled only for a file path; the target-folder and placement buttons are
// enabled only for a folder path, as judged by pathBox.
void Tgenvejform::showPathBox()
{
    const QString path = m_host.pathText();
    ui.fileButton->setEnabled(pathBox->isFile(path));
    ui.folderButton->setEnabled(pathBox->isFolder(path));
    ui.locationButton->setEnabled(pathBox->isFolder(path));
}

// Checks the target, name and placement, launches the script that matches the target type, then
// starts Timer1 to wait for the shortcut file; each failed check shows a message and returns
// before the timer starts.
void Tgenvejform::createShortcutExecute()
{
    const QString target = ui.EditTarget->text();
    // The folder result is kept because it also decides which script is run.
    const bool targetIsFolder = platform::folderExists(target);
    if (!targetIsFolder && !platform::fileExists(target)) {
        Tinfform::showMessage(QStringLiteral("Genvejens mål blev ikke fundet."));
        return;
    }
    // A name that cannot be a file name never reaches the script.
    const QString name = ui.EditName->text();
    const QString fault = renameRules::nameError(name);
    if (!fault.isEmpty()) {
        Tinfform::showMessage(fault);
        return;
    }
    const QString placement = ui.EditDest->text();
    QString path;
    // If placement is not an existing folder, path stays empty and no script runs, so the timer
    // started below can only reach its time-out.
    if (platform::folderExists(placement)) {
        path = shortcut::shortcutPath(placement, name);
        // The script never replaces a file; one already there would be taken for the new
        // shortcut, so the user chooses another name instead.
        if (platform::pathExists(path)) {
            Tinfform::showMessage(
                QStringLiteral("Der findes allerede en fil med navnet:\r%1\rGiv genvejen et andet navn.")
                    .arg(winpath::fileName(path)));
            return;
        }
        // scriptDir is joined by plain concatenation, so it must end with a separator for the
        // script path to be correct.
        const QString script =
            m_host.scriptDir()
            + (targetIsFolder ? QStringLiteral("createShortcutMappe.vbs") : QStringLiteral("createShortcut.vbs"));
        if (platform::fileExists(script)) {
            const int code = platform::shellExecute(m_host.launcher(), QStringLiteral("open"), script,
                                                    shortcut::scriptParameters(target, path));
            // A result of 32 or less is passed to the host's ErrorInfo; the polling timer still
            // starts afterwards.
            if (code <= 32)
                m_host.ErrorInfo(code);
        } else {
            Tinfform::showMessage(QStringLiteral("Der synes at mangle en fil til skabelse af en genvej."));
        }
    }
    // timerFilename and timerCount are the state shared with Timer1Timer; resetting the count
    // gives each attempt a full ten ticks.
    timerFilename = path;
    timerCount = 0;
    ui.Timer1->start();
}

void Tgenvejform::Timer1Timer()
{
    ++timerCount;
    // On success, polling stops and target and name are cleared while placement is kept, so more
    // shortcuts can go to the same folder; the host is then activated on the shortcut's parent
    // folder.
    if (!timerFilename.isEmpty() && platform::fileExists(timerFilename)) {
        ui.Timer1->stop();
        timerCount = 0;
        ui.EditTarget->clear();
        ui.EditName->clear();
        m_host.aktiverWinform(true, winpath::parent(timerFilename));
        Tinfform::showMessage(QStringLiteral("Genvejen er lavet:\r") + winpath::fileName(timerFilename));
        return;
    }
    // At 1000 ms per tick, the tenth tick without the file, about ten seconds after the start,
    // stops polling and warns the user.
    if (timerCount >= 10) {
        timerCount = 0;
        ui.Timer1->stop();
        Tinfform::showMessage(QStringLiteral(
            "Der er sandsynligvist opstået en fejl.\rGenvejen kan muligvist ikke oprettes på valgte sted."));
    }
}

// Stops both timers so nothing polls or refreshes buttons after the form is closed.
void Tgenvejform::closeEvent(QCloseEvent *event)
{
    ui.Timer1->stop();
    ui.idleTimer->stop();
    QWidget::closeEvent(event);
}
