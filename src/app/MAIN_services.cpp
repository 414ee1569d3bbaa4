// Services of the main window that other windows call with a folder or a file, and the
// commands that hand the current element to a tool window.
#include "MAIN.h"
#include "shelllinks.h"

#include "dialogs/infUnit.h"
#include "engine/helpers.h"
#include "explorer/win.h"
#include "platform/files.h"
#include "platform/winpath.h"
#include "tools/genvejform.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

Twinform *frontExplorer(Tmainform &main)
{
    const QList<QWidget *> list = main.explorers();
    return list.isEmpty() ? nullptr : qobject_cast<Twinform *>(list.first());
}

} // namespace

QString Tmainform::explorerNeededText()
{
    return QStringLiteral("Der skal være en Stifinder aktiv for denne funktion.\rAktiver en Stifinder og prøv igen!");
}

Twinform *Tmainform::activeExplorer() const { return qobject_cast<Twinform *>(activeChild()); }

void Tmainform::visKalMappe(const QString &mappe)
{
    if (!platform::folderExists(mappe)) {
        Tinfform::vis(QStringLiteral("Der opstod en fejl.\rVigtige mapper er muligvist blevet slettet."));
        return;
    }
    aktiverWinform(false, QString());
    if (Twinform *w = frontExplorer(*this)) {
        // The file tree takes the focus, or the explorer's activation would hand it to the
        // folder tree and make that the active structure.
        w->FilStruktur->setFocus();
        w->funkX->SetAktiveStruktur(2);
        w->funkX->makeStruktur2(mappe, false);
        w->DirectoryChange(true);
    }
}

void Tmainform::opretKalenderStruk(QStringList mapper, const QString &mappe)
{
    aktiverWinform(false, QString());
    if (Twinform *w = frontExplorer(*this)) {
        w->funkX->makeHistoryStruktur(mapper);
        visKalMappe(mappe);
    }
}

void Tmainform::RegisterFilnavn(const QString &filnavn)
{
    if (explorers().isEmpty())
        makeNewStifinder();
    if (Twinform *w = frontExplorer(*this))
        w->funkX->RegisterElements(filnavn);
}

void Tmainform::aInsertGenvejExecute()
{
    const QString text = EditSti->text();
    QString folder = text;
    QString name = getLastDirectory(text);
    if (!text.isEmpty() && platform::fileExists(text)) {
        folder = winpath::parent(text);
        name = QFileInfo(winpath::fileName(text)).completeBaseName();
    }
    if (name.isEmpty()) {
        Tinfform::vis(QStringLiteral("Ukendt fejl: fil eller mappe synes ikke at eksistere."));
        return;
    }
    m_genvejTarget = {text, folder, name};
    if (Tgenvejform *g = visGenveje(*this))
        g->setFields(text, folder, name);
}

void Tmainform::aFindDocExecute()
{
    Twinform *w = activeExplorer();
    if (!w) {
        Tinfform::vis(explorerNeededText());
        return;
    }
    if (w->funkX->AktiveStruktur() == 1 || w->funkX->Filnavn().isEmpty()) {
        Tinfform::vis(QStringLiteral("Der skal være valgt en tekstfiltype.\r\rTekstfiler kan for eksempel være filer med "
                                     "følgende efternavne:\rtxt, rtf, asp, html, inc, css, js, asa, wsf, vbs, xml, bat eller ps1"));
        return;
    }
    const QString suffix = QFileInfo(winpath::fileName(w->funkX->Filnavn())).suffix();
    m_findDocMask = QStringLiteral("*") + (suffix.isEmpty() ? QString() : QStringLiteral(".") + suffix);
    visFindDoc(m_findDocMask);
}

void Tmainform::createEditActions()
{
    // Standard text editing that acts on the text field with the focus, and only then.
    struct Def { const char *name; const char *caption; QKeySequence key; void (*run)(QWidget *); };
    static const Def defs[] = {
        {"aVaelgAlt", "Vælg alt", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A), [](QWidget *w) {
             if (auto *e = qobject_cast<QLineEdit *>(w)) e->selectAll();
             else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) p->selectAll();
             else if (auto *t = qobject_cast<QTextEdit *>(w)) t->selectAll(); }},
        {"aKlipTekst", "Klip", QKeySequence(Qt::CTRL | Qt::Key_X), [](QWidget *w) {
             if (auto *e = qobject_cast<QLineEdit *>(w)) e->cut();
             else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) p->cut();
             else if (auto *t = qobject_cast<QTextEdit *>(w)) t->cut(); }},
        {"aKopierTekst", "Kopier", QKeySequence(Qt::CTRL | Qt::Key_C), [](QWidget *w) {
             if (auto *e = qobject_cast<QLineEdit *>(w)) e->copy();
             else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) p->copy();
             else if (auto *t = qobject_cast<QTextEdit *>(w)) t->copy(); }},
        {"aSaetIndTekst", "Sæt ind", QKeySequence(Qt::CTRL | Qt::Key_V), [](QWidget *w) {
             if (auto *e = qobject_cast<QLineEdit *>(w)) e->paste();
             else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) p->paste();
             else if (auto *t = qobject_cast<QTextEdit *>(w)) t->paste(); }},
        {"aAnnullerTekst", "Annuller", QKeySequence(Qt::CTRL | Qt::Key_Z), [](QWidget *w) {
             if (auto *e = qobject_cast<QLineEdit *>(w)) e->undo();
             else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) p->undo();
             else if (auto *t = qobject_cast<QTextEdit *>(w)) t->undo(); }},
        {"aSletTekst", "Slet", QKeySequence(Qt::Key_Delete), [](QWidget *w) {
             if (auto *e = qobject_cast<QLineEdit *>(w)) e->del();
             else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) p->textCursor().removeSelectedText();
             else if (auto *t = qobject_cast<QTextEdit *>(w)) t->textCursor().removeSelectedText(); }},
    };
    for (const Def &d : defs) {
        auto *a = new QAction(QString::fromUtf8(d.caption), this);
        a->setObjectName(QString::fromLatin1(d.name));
        a->setShortcut(d.key);
        // Only "Vælg alt" has a key of its own; the others are the keys every text field
        // already answers, so they must not take the keys from the explorers' commands.
        a->setShortcutContext(d.key == QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A) ? Qt::ApplicationShortcut
                                                                                     : Qt::WidgetShortcut);
        const auto run = d.run;
        connect(a, &QAction::triggered, this, [run] {
            if (isTextField(QApplication::focusWidget()))
                run(QApplication::focusWidget());
        });
        addAction(a);
        m_editActions.append(a);
    }
}

bool Tmainform::isTextField(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w)
           || qobject_cast<const QTextEdit *>(w);
}
