#pragma once
// A shown window with the engine's copy dialogs, the two trees and the copy lists that a
// paste through the engine needs, for the benches that paste.
#include "dialogs/Spm_Eksisterer.h"
#include "dialogs/Spm_Kopiering.h"
#include "dialogs/enginedialogs.h"
#include "dialogs/infUnit.h"
#include "dialogs/progress.h"
#include "platform/files.h"
#include "trees/Handlinger.h"
#include "trees/KopierPaste.h"

#include <QTreeWidget>
#include <QWidget>

struct PasteBench
{
    QWidget window;
    Tprogressform *progress = nullptr;
    QTreeWidget s1, s2, mapper, files;
    THandlinger engine;

    // closeAtEnd: "Luk progressbokse", else the dialog stays with its final values.
    explicit PasteBench(bool closeAtEnd)
    {
        window.resize(800, 600);
        window.show();
        new Tinfform(&window);
        progress = new Tprogressform(&window);
        new Tdeleteform(&window);
        new TExistsForm(&window);
        new Tkopieringsform(&window);
        mapper.setColumnCount(2);
        files.setColumnCount(2);
        engine.SetStruktur1(&s1);
        engine.SetStruktur2(&s2);
        engine.SetMappeList(&mapper);
        engine.SetFilList(&files);
        engine.SetBrugernavn(QStringLiteral("ole"));
        engine.context().ui = engineDialogs();
        engine.context().copyOptions.spmBox = [] { return 2; }; // no confirmation
        engine.context().copyOptions.LukCheck = [closeAtEnd] { return closeAtEnd; };
    }

    // The copy lists hold one folder; the file tree shows the target with nothing selected.
    void prepare(const QString &source, const QString &target)
    {
        auto *item = new QTreeWidgetItem(&mapper);
        item->setCheckState(0, Qt::Checked);
        item->setText(1, source);
        platform::createFolders(target);
        engine.SetAktiveStruktur(2);
        engine.makeStruktur2(target, false);
        s2.clearSelection();
    }
};
