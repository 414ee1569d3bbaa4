// Services of the main window that other windows call: the tab strip, the status bar and
// error texts, running and opening files, showing a folder or a file in an explorer; and the
// commands that hand the current element to a tool window.
#include "MAIN.h"
#include "programspage.h"
#include "shelllinks.h"

#include "dialogs/infUnit.h"
#include "engine/helpers.h"
#include "explorer/win.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "platform/winpath.h"
#include "tools/genvejform.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include <algorithm>

namespace {

// Returns the first widget in main.explorers() as a Twinform, or null when the list is empty or
// that first widget is not a Twinform; it does not look at which window is active.
Twinform *frontExplorer(Tmainform &main)
{
    const QList<QWidget *> list = main.explorers();
    return list.isEmpty() ? nullptr : qobject_cast<Twinform *>(list.first());
}

} // namespace

// Adds a tab captioned with the active child's window title; with no active child nothing is
// added.
void Tmainform::InsertTab()
{
    if (QWidget *child = activeChild())
        ui.tc->addTab(child->windowTitle());
}

// Selects the tab whose text equals the active child's title; does nothing when no child is
// active.
void Tmainform::SetTCindex()
{
    if (QWidget *child = activeChild())
        SetTCindex(child->windowTitle());
}

// The match is exact and case-sensitive, and the first match wins. Example: with 5 tabs and 3
// child windows, only tabs 0 to 2 are searched, so a caption on tab 3 or 4 is never selected.
void Tmainform::SetTCindex(const QString &caption)
{
    // Only as many tabs as there are child windows take part.
    const int limit = std::min(ui.tc->count(), int(m_mdi->subWindowList().size()));
    for (int i = 0; i < limit; ++i) {
        if (ui.tc->tabText(i) == caption) {
            ui.tc->setCurrentIndex(i);
            return;
        }
    }
}

// Unlike SetTCindex, every tab is searched. The match is exact and case-sensitive, and nothing
// changes when no tab has the name.
void Tmainform::fokusTab(const QString &name)
{
    for (int i = 0; i < ui.tc->count(); ++i) {
        if (ui.tc->tabText(i) == name) {
            ui.tc->setCurrentIndex(i);
            return;
        }
    }
}

// Only the first tab whose text matches, ignoring case, is removed. The child window itself is
// left as it is.
void Tmainform::CloseTab(const QString &caption)
{
    for (int i = 0; i < ui.tc->count(); ++i) {
        if (ui.tc->tabText(i).compare(caption, Qt::CaseInsensitive) == 0) {
            ui.tc->removeTab(i);
            return;
        }
    }
}

void Tmainform::HintInfo()
{
    // Status tips arrive through the status bar's message; nothing else to fetch here.
}

// The text goes to the third info panel, at index 2 of infoPanels.
void Tmainform::UdskrivInfo(const QString &text) { ui.infoPanels[2]->setText(text); }

// Panel 0 is given a 9-point font before its text is set, so the size hint below is measured in
// that font.
void Tmainform::InfoProg(const QString &text)
{
    QLabel *panel = ui.infoPanels[0];
    QFont f = panel->font();
    f.setPointSize(9);
    panel->setFont(f);
    // As wide as the caption with the panel's padding, at most 300 pixels: a longer caption
    // is shortened with "…" and read whole in the tooltip.
    constexpr int kMaxBredde = 300;
    panel->setText(text);
    // ramme is the part of the size hint not taken by the text itself, that is the panel's
    // padding.
    const int ramme = panel->sizeHint().width() - QFontMetrics(f).horizontalAdvance(text);
    // Example: a hint of 380 px with a text advance of 370 gives ramme 10 and bredde 300, so the
    // text is elided to 290 px. A hint of 8 gives bredde 12 and leaves the text whole.
    const int bredde = std::clamp(panel->sizeHint().width(), 12, kMaxBredde);
    if (bredde < panel->sizeHint().width())
        panel->setText(QFontMetrics(f).elidedText(text, Qt::ElideRight, bredde - ramme));
    panel->setToolTip(text);
    panel->setFixedWidth(bredde);
    // The program label always gets the full, unshortened text; an ElidedLabel receives it through
    // setFullText so that it can do its own shortening.
    if (auto *label = dynamic_cast<ElidedLabel *>(ui.programLabel))
        label->setFullText(text);
    else if (ui.programLabel)
        ui.programLabel->setText(text);
}

// Maps a launch result code to a Danish message, with "\r" as the line break. Codes not listed
// here, such as 1, 4 or anything above 32, all get the default text.
QString Tmainform::errorInfoText(int result)
{
    switch (result) {
    case 0: return QStringLiteral("Operationssystemet er løbet tør for hukommelse eller resourcer.");
    case 2: return QStringLiteral("Den specificerede fil blev ikke fundet.");
    case 3: return QStringLiteral("Stien blev ikke fundet.");
    case 5: return QStringLiteral("Operationssystemet forbød adgang til filen.");
    case 8: return QStringLiteral("Der var ikke hukommelse nok til at fuldføre operationen.");
    case 11: return QStringLiteral("Invalid exe fil (non-Microsoft Win32 .exe eller fejl i .exe image).");
    case 26: return QStringLiteral("Der opstod en \"sharing violation\".");
    case 27: return QStringLiteral("Filnavnsassociatonen er ukomplet eller invalid");
    case 28: return QStringLiteral("\"DDE transaction\" kunne ikke udføres fordi \"the request timed out\".");
    case 29: return QStringLiteral("\"DDE transaction\" mislykkedes.");
    case 30:
        return QStringLiteral("Den \"Dynamic Data Exchange (DDE) transaction\" kunne ikke fuldføres\r"
                              "fordi andre \"DDE transactions\" skulle udføres.");
    case 31:
        return QStringLiteral("Der er ikke associeret noget program til givne filefternavn.\r"
                              "Der er muligvist valgt: For redigering.\rDer skal muligvist vælges: For kørsel.");
    case 32: return QStringLiteral("Det specificerede \"dynamic-link library (DLL)\" blev ikke fundet.");
    default: return QStringLiteral("Meningsløs operation eller ukendt fejl.");
    }
}

void Tmainform::ErrorInfo(int result)
{
    // The heading and the code's message are shown together in one message box.
    Tinfform::showMessage(QStringLiteral("Fejlinformation:\r") + errorInfoText(result));
}

// Switches pages of the side books, and only while sideCheck is checked. Code 2 and any unlisted
// code change nothing.
void Tmainform::setTheBooks(int code)
{
    if (!ui.sideCheck->isChecked())
        return;
    switch (code) {
    case 0: ui.panelBog1->setCurrentIndex(0); break;
    // Code 1 turns both panelBog1 and redskabsBog to their page 2.
    case 1:
        ui.panelBog1->setCurrentIndex(2);
        ui.redskabsBog->setCurrentIndex(2);
        break;
    case 3:
        if (ProgramNo >= 0)
            ui.panelBog1->setCurrentIndex(3);
        break;
    // Page 4 is chosen only for ProgramNo 0, and never while panelBog1 shows page 1; only in that
    // case is fokusEnabled set.
    case 4:
        if (ProgramNo == 0 && ui.panelBog1->currentIndex() != 1) {
            ui.panelBog1->setCurrentIndex(4);
            fokusEnabled = true;
        }
        break;
    default: break;
    }
}

// Runs or edits a file from its own folder, which becomes the working folder. A file that does not
// exist is ignored without any message.
void Tmainform::runFilname(const QString &filnavn)
{
    if (!platform::fileExists(filnavn))
        return;
    const QString folder = winpath::parent(filnavn);
    const QString name = winpath::fileName(filnavn);
    int result;
    // The suffix test uses only the last suffix and ignores case, so "RUN.BAT" counts as a batch
    // file. When fileRunNumber is 1, every file, batch files included, goes to the "edit" verb.
    if (QFileInfo(name).suffix().compare(QLatin1String("bat"), Qt::CaseInsensitive) != 0 || fileRunNumber == 1)
        result = platform::shellExecute(
            m_launcher, fileRunNumber == 1 ? QStringLiteral("edit") : QStringLiteral("open"), name, {}, folder);
    else
        result = platform::shellExecute(m_launcher, QStringLiteral("open"), QStringLiteral("cmd"),
                                        QStringLiteral("/K ") + name, folder);
    // The code treats results of 32 or less as failures and turns them into a message through
    // errorInfoText.
    if (result <= 32)
        ErrorInfo(result);
}

void Tmainform::OpenFilen(const QString &filnavn, bool edit)
{
    // No existence check is made here. The verb follows the edit flag, and the working folder is
    // the file's parent.
    const int result = platform::shellExecute(m_launcher, edit ? QStringLiteral("edit") : QStringLiteral("open"),
                                              winpath::fileName(filnavn), {}, winpath::parent(filnavn));
    if (result <= 32)
        ErrorInfo(result);
}

void Tmainform::OpenFilMedProgram(const QString &program, const QString &filnavn)
{
    // The file name is passed as the parameter string exactly as given, with no quoting added
    // here, and no working folder is set.
    const int result = platform::shellExecute(m_launcher, QStringLiteral("open"), program, filnavn, {});
    if (result <= 32)
        ErrorInfo(result);
}

QString Tmainform::explorerNeededText()
{
    return QStringLiteral("Der skal være en Stifinder aktiv for denne funktion.\rAktiver en Stifinder og prøv igen!");
}

// Null when no child is active or the active child is not an explorer. The document commands use
// this, while the calendar helpers use the first explorer.
Twinform *Tmainform::activeExplorer() const { return qobject_cast<Twinform *>(activeChild()); }

// Shows a calendar folder in the file tree of the first explorer. A missing folder only produces a
// message.
void Tmainform::visKalMappe(const QString &mappe)
{
    if (!platform::folderExists(mappe)) {
        Tinfform::showMessage(QStringLiteral("Der opstod en fejl.\rVigtige mapper er muligvist blevet slettet."));
        return;
    }
    // If no explorer is there after aktiverWinform, the folder check has passed but nothing is
    // shown.
    aktiverWinform(false, QString());
    if (Twinform *w = frontExplorer(*this)) {
        // The file tree takes the focus, or the explorer's activation would hand it to the
        // folder tree and make that the active structure.
        const CommandScope busy(w);
        w->controls().FilStruktur->setFocus();
        // Structure 2 is made active before the folder is shown, and DirectoryChange(true) comes
        // last, after the tree has the folder.
        w->funkX->SetAktiveStruktur(2);
        w->funkX->showFolderInFileTree(mappe, false);
        w->DirectoryChange(true);
    }
}

// Builds the history structure from the folder list, then shows the folder through visKalMappe,
// which looks up the explorer again and runs its own scope inside this one.
void Tmainform::opretKalenderStruk(QStringList mapper, const QString &mappe)
{
    aktiverWinform(false, QString());
    if (Twinform *w = frontExplorer(*this)) {
        const CommandScope busy(w);
        w->funkX->makeHistoryStruktur(mapper);
        visKalMappe(mappe);
    }
}

void Tmainform::RegisterFilnavn(const QString &filnavn)
{
    // A new explorer is made only when none exists, so the file is always registered in the first
    // explorer in the list.
    if (explorers().isEmpty())
        makeNewStifinder();
    if (Twinform *w = frontExplorer(*this)) {
        const CommandScope busy(w);
        w->funkX->RegisterElements(filnavn);
    }
}

// Takes the path in EditSti as the shortcut target. By default the folder is the text itself and
// the name is its last directory.
void Tmainform::aInsertGenvejExecute()
{
    const QString text = ui.EditSti->text();
    QString folder = text;
    QString name = getLastDirectory(text);
    // For an existing file, the folder becomes its parent and the name loses only the last suffix.
    // Example: "C:\d\report.v2.docx" gives folder "C:\d" and name "report.v2".
    if (!text.isEmpty() && platform::fileExists(text)) {
        folder = winpath::parent(text);
        name = QFileInfo(winpath::fileName(text)).completeBaseName();
    }
    if (name.isEmpty()) {
        Tinfform::showMessage(QStringLiteral("Ukendt fejl: fil eller mappe synes ikke at eksistere."));
        return;
    }
    // The target is stored before the window is asked for, so it is kept even when showShortcuts
    // returns null; the fields are filled only when a window comes back.
    m_shortcutTarget = {text, folder, name};
    if (Tgenvejform *g = showShortcuts(*this))
        g->setFields(text, folder, name);
}

void Tmainform::aFindDocExecute()
{
    Twinform *w = activeExplorer();
    if (!w) {
        Tinfform::showMessage(explorerNeededText());
        return;
    }
    // Structure 1 is refused here together with the case of no file name, since the mask is taken
    // from the chosen file's suffix.
    if (w->funkX->AktiveStruktur() == 1 || w->funkX->Filnavn().isEmpty()) {
        Tinfform::showMessage(QStringLiteral(
            "Der skal være valgt en tekstfiltype.\r\rTekstfiler kan for eksempel være filer med "
            "følgende efternavne:\rtxt, rtf, asp, html, inc, css, js, asa, wsf, vbs, xml, bat eller ps1"));
        return;
    }
    const QString suffix = QFileInfo(winpath::fileName(w->funkX->Filnavn())).suffix();
    // Example: "notes.txt" gives "*.txt", "a.tar.gz" gives "*.gz", and a name with no suffix gives
    // "*".
    m_findDocMask = QStringLiteral("*") + (suffix.isEmpty() ? QString() : QStringLiteral(".") + suffix);
    showFindDoc(m_findDocMask);
}

// Builds six text-editing actions from a fixed table and adds them to the main window and to
// m_editActions.
void Tmainform::createEditActions()
{
    // Standard text editing that acts on the text field with the focus, and only then.
    struct Def
    {
        // The name becomes the action's object name. The caption is read as UTF-8 because captions
        // such as "Vælg alt" contain non-ASCII letters.
        const char *name;
        const char *caption;
        QKeySequence key;
        // A plain function pointer, so each entry must be a lambda without captures.
        void (*run)(QWidget *);
    };
    static const Def defs[] = {
        {"aVaelgAlt", "Vælg alt", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A),
         [](QWidget *w) {
             if (auto *e = qobject_cast<QLineEdit *>(w))
                 e->selectAll();
             else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
                 p->selectAll();
             else if (auto *t = qobject_cast<QTextEdit *>(w))
                 t->selectAll();
         }},
        {"aKlipTekst", "Klip", QKeySequence(Qt::CTRL | Qt::Key_X),
         [](QWidget *w) {
             if (auto *e = qobject_cast<QLineEdit *>(w))
                 e->cut();
             else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
                 p->cut();
             else if (auto *t = qobject_cast<QTextEdit *>(w))
                 t->cut();
         }},
        {"aKopierTekst", "Kopier", QKeySequence(Qt::CTRL | Qt::Key_C),
         [](QWidget *w) {
             if (auto *e = qobject_cast<QLineEdit *>(w))
                 e->copy();
             else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
                 p->copy();
             else if (auto *t = qobject_cast<QTextEdit *>(w))
                 t->copy();
         }},
        {"aSaetIndTekst", "Sæt ind", QKeySequence(Qt::CTRL | Qt::Key_V),
         [](QWidget *w) {
             if (auto *e = qobject_cast<QLineEdit *>(w))
                 e->paste();
             else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
                 p->paste();
             else if (auto *t = qobject_cast<QTextEdit *>(w))
                 t->paste();
         }},
        {"aAnnullerTekst", "Annuller", QKeySequence(Qt::CTRL | Qt::Key_Z),
         [](QWidget *w) {
             if (auto *e = qobject_cast<QLineEdit *>(w))
                 e->undo();
             else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
                 p->undo();
             else if (auto *t = qobject_cast<QTextEdit *>(w))
                 t->undo();
         }},
        {"aSletTekst", "Slet", QKeySequence(Qt::Key_Delete),
         [](QWidget *w) {
             // QLineEdit::del removes the selection or the character after the cursor. In the two
             // text edits only a selection is removed, so nothing happens when there is none.
             if (auto *e = qobject_cast<QLineEdit *>(w))
                 e->del();
             else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
                 p->textCursor().removeSelectedText();
             else if (auto *t = qobject_cast<QTextEdit *>(w))
                 t->textCursor().removeSelectedText();
         }},
    };
    for (const Def &d : defs) {
        auto *a = new QAction(QString::fromUtf8(d.caption), this);
        a->setObjectName(QString::fromLatin1(d.name));
        a->setShortcut(d.key);
        // Only "Vælg alt" has a key of its own; the others are the keys every text field
        // already answers, so they must not take the keys from the explorers' commands.
        a->setShortcutContext(d.key == QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A) ? Qt::ApplicationShortcut
                                                                                    : Qt::WidgetShortcut);
        // The function pointer is copied into the slot, so the slot never refers back to the
        // static table entry.
        const auto run = d.run;
        connect(a, &QAction::triggered, this, [run] {
            // The focus widget is read at the moment of triggering. When the focus is outside a
            // text field, the action does nothing.
            if (isTextField(QApplication::focusWidget()))
                run(QApplication::focusWidget());
        });
        addAction(a);
        m_editActions.append(a);
    }
}

// A null widget gives false. Because qobject_cast also matches subclasses, a QTextBrowser counts
// as a QTextEdit, and read-only fields count as well.
bool Tmainform::isTextField(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w)
           || qobject_cast<const QTextEdit *>(w);
}
