/*
 * Binds a TFunktioner engine to two tree widgets side by side in a shown window, on top of a
 * TestEnv, and records what the engine reports. The constructor wires the trees, the
 * last-structure path and the user name, and replaces the global mainLink with one whose
 * insertHistory appends "path|caption" to history; the destructor resets mainLink so no later test
 * calls into a destroyed fixture. The static helpers read captions, node data and search results.
 */
#pragma once
// What the tree tests share: an engine bound to two tree widgets in a shown window.
#include "dialogs/enginedialogs.h"
#include "engine/Funktioner.h"
#include "engine/enginehost.h"
#include "engine/treeicons.h"
#include "testenv.h"

#include <QHBoxLayout>
#include <QTreeWidget>

struct TreeFixture
{
    TestEnv env;
    QWidget window;
    QTreeWidget *s1 = new QTreeWidget;
    QTreeWidget *s2 = new QTreeWidget;
    TFunktioner engine;
    QStringList history;       // what went to the history list: "path|caption"
    int directoryChanges = 0;  // calls of onDirectoryChange(true)

    TreeFixture()
    {
        useDialogsInEngine();
        auto *layout = new QHBoxLayout(&window);
        for (QTreeWidget *t : {s1, s2}) {
            t->setHeaderHidden(true);
            t->setSelectionMode(QAbstractItemView::ExtendedSelection);
            layout->addWidget(t);
        }
        window.resize(600, 400);
        window.show();
        engine.SetStruktur1(s1);
        engine.SetStruktur2(s2);
        engine.SetLastStruktur(QStringLiteral("C:\\Vedrolin\\ole\\LastStruktur.txt"));
        // Counts only the calls with true; calls with false are ignored.
        engine.SetonDirectoryChange([this](bool makeSti) { directoryChanges += makeSti ? 1 : 0; });
        engine.SetBrugernavn(QStringLiteral("ole"));
        TestEnv::makeFolders(QStringLiteral("C:\\Vedrolin\\ole"));
        mainLink() = TMainLink{};
        mainLink().insertHistory = [this](const QString &path, const QString &caption) {
            history << path + QLatin1Char('|') + caption;
        };
    }
    ~TreeFixture() { mainLink() = TMainLink{}; }

    static QStringList captions(const QTreeWidget *tree)
    {
        QStringList out;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            out << tree->topLevelItem(i)->text(0);
        return out;
    }
    static QStringList captions(const QTreeWidgetItem *node)
    {
        QStringList out;
        for (int i = 0; i < node->childCount(); ++i)
            out << node->child(i)->text(0);
        return out;
    }
    // Reads the StrukturRec stored under StrukturRole in column 0; a node without one gives a
    // default-constructed record.
    static StrukturRec rec(const QTreeWidgetItem *node) { return node->data(0, StrukturRole).value<StrukturRec>(); }
    static QTreeWidgetItem *find(const QTreeWidget *tree, const QString &caption)
    {
        const auto found = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        // MatchRecursive searches every level; the first match in tree order is returned, or
        // nullptr when none.
        return found.isEmpty() ? nullptr : found.first();
    }
    static QStringList sorted(QStringList l)
    {
        l.sort();
        return l;
    }
};
