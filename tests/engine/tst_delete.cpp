// Delete through the engine: the copy lists or the selection, to the recycle bin or
// permanently, on real files; what the delete dialog shows; what happens when the file
// system refuses.
#include "enginefixture.h"

#include "dialogdriver.h"
#include "dialogs/progress.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QScopeGuard>
#include <QtTest>

#include <sys/mount.h>
#include <unistd.h>

namespace {

// The delete dialog is reached only through Tdeleteform::instance(), which is null when no delete
// dialog exists.
Tdeleteform *dialog() { return Tdeleteform::instance(); }

// Lists the test environment's trash/files folder by name, hidden entries included, without "."
// and ".."; the recycle-bin rows compare it with what must have moved there.
QStringList trash(const EngineFixture &f)
{
    QDir dir(f.env.root() + QStringLiteral("/trash/files"));
    return dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace

// Test class; each test makes its own EngineFixture and files, and tests that leave the delete
// dialog shown hide it at the end.
class TestDelete : public QObject
{
    Q_OBJECT
private slots:
    // First block: with no dialog, the engine makes its own, and it goes with the fixture. Second
    // block: a Tdeleteform made beforehand is used instead and outlives the fixture.
    void dialogGoesWithTheEngineThatMadeIt()
    {
        QPointer<Tdeleteform> made;
        {
            EngineFixture f;
            TestEnv::writeFile(QStringLiteral("C:\\Data\\a.txt"));
            f.showFolder(QStringLiteral("C:\\Data"));
            f.select({"a.txt"});
            DialogDriver d;
            QVERIFY(f.engine.DeleteElementer(false));
            made = dialog();
            QVERIFY(made);
            made->hide();
        }
        // The QPointer went null when the fixture's scope ended, and instance() is null again.
        QVERIFY(!made);
        QVERIFY(!dialog());

        // The program's own dialog is used, and outlives the engine.
        Tdeleteform program;
        {
            EngineFixture f;
            TestEnv::writeFile(QStringLiteral("C:\\Data\\b.txt"));
            f.showFolder(QStringLiteral("C:\\Data"));
            f.select({"b.txt"});
            DialogDriver d;
            QVERIFY(f.engine.DeleteElementer(false));
            QCOMPARE(dialog(), &program);
            program.hide();
        }
        QCOMPARE(dialog(), &program);
    }

    void selectionWhenListsEmpty_data()
    {
        QTest::addColumn<bool>("luk");
        QTest::newRow("dialog stays") << false;
        QTest::newRow("dialog closes") << true;
    }
    // With nothing in the copy lists the selected nodes are taken instead: they enter the file
    // list and are deleted permanently without any question box, and the file tree keeps only
    // behold.txt. luk decides only whether the dialog stays visible afterwards.
    void selectionWhenListsEmpty()
    {
        QFETCH(bool, luk);
        EngineFixture f;
        f.luk = luk;
        for (const char *n : {"a.txt", "b.txt", "c.txt", "behold.txt"})
            TestEnv::writeFile(QStringLiteral("C:\\Data\\") + QLatin1String(n));
        f.showFolder(QStringLiteral("C:\\Data"));
        f.select({"a.txt", "b.txt", "c.txt"});

        DialogDriver d;
        QVERIFY(f.engine.DeleteElementer(false));
        QCOMPARE(d.count(), 0);
        QCOMPARE(f.files->topLevelItemCount(), 3); // the selection went into the file list
        for (const char *n : {"a.txt", "b.txt", "c.txt"})
            QVERIFY(!EngineFixture::exists(QStringLiteral("C:\\Data\\") + QLatin1String(n)));
        // QTRY_COMPARE polls because the tree is refilled after the delete call returns.
        QTRY_COMPARE(EngineFixture::captions(f.s2), QStringList{"behold.txt"});
        QVERIFY(trash(f).isEmpty());

        QCOMPARE(dialog()->destLabel->text(), QStringLiteral("Sletningen er permanent"));
        // Three one-byte files: 3 elements, 3 bytes, and no folders in the list.
        QCOMPARE(dialog()->LabelInfo->text(), QStringLiteral("Der slettes 3 elementer: 3 bytes"));
        QCOMPARE(dialog()->mapperLabel->text(), QStringLiteral("Følgende 0 mapper slettes:"));
        QCOMPARE(dialog()->LabelProcent->text(), QStringLiteral("100%"));
        QCOMPARE(dialog()->LabelResterende->text(), QStringLiteral("0 (0 bytes)"));
        QCOMPARE(dialog()->isVisible(), !luk);
        dialog()->hide();
    }

    // "Spørg": 0 Altid, 1 Kun før slet, 2 Aldrig. A refusal deletes nothing and says nothing.
    void confirmationRule_data()
    {
        QTest::addColumn<int>("spm");
        QTest::addColumn<bool>("tilPapirkurv");
        QTest::addColumn<bool>("spoerger");
        QTest::newRow("Altid, papirkurv") << 0 << true << true;
        QTest::newRow("Altid, permanent") << 0 << false << true;
        QTest::newRow("Kun før slet, papirkurv") << 1 << true << false;
        QTest::newRow("Kun før slet, permanent") << 1 << false << true;
        QTest::newRow("Aldrig, permanent") << 2 << false << false;
    }
    // Both a file and a folder are listed. When the rule asks, the driver answers Nej, the call
    // returns false and both stay; when it does not ask, both are gone. The question box is
    // captioned "Sletning af elementer".
    void confirmationRule()
    {
        QFETCH(int, spm);
        QFETCH(bool, tilPapirkurv);
        QFETCH(bool, spoerger);
        EngineFixture f;
        f.ask = spm;
        TestEnv::writeFile(QStringLiteral("C:\\Data\\a.txt"));
        TestEnv::makeFolders(QStringLiteral("C:\\Data\\Arkiv"));
        f.showFolder(QStringLiteral("C:\\Data"));
        f.engine.RegisterElements(QStringLiteral("C:\\Data\\a.txt"));
        f.engine.RegisterElements(QStringLiteral("C:\\Data\\Arkiv"));

        DialogDriver d;
        if (spoerger)
            d.expect().press(QStringLiteral("Nej"));
        QCOMPARE(f.engine.DeleteElementer(tilPapirkurv), !spoerger);
        QVERIFY(d.allAnswered());
        QCOMPARE(d.count(), spoerger ? 1 : 0);
        if (spoerger)
            QCOMPARE(d.caption(), QStringLiteral("Sletning af elementer"));
        QCOMPARE(EngineFixture::exists(QStringLiteral("C:\\Data\\a.txt")), spoerger);
        QCOMPARE(EngineFixture::exists(QStringLiteral("C:\\Data\\Arkiv")), spoerger);
        if (Tdeleteform *shown = dialog()) // not made when the answer was "Nej"
            shown->hide();
    }

    // A folder and a file inside it both listed: the file goes with its folder, is
    // counted once, and the delete ends as a success.
    void folderWithListedFileInside_data()
    {
        QTest::addColumn<bool>("tilPapirkurv");
        QTest::newRow("papirkurv") << true;
        QTest::newRow("permanent") << false;
    }
    // Arkiv and a.txt inside it are both listed, plus note.txt. The four counted elements are the
    // files a, b, c and note, with a.txt once though listed twice: 2+2+2+2000 = 2006 bytes,
    // 2006/1024 ≈ 1.96, shown with a comma.
    void folderWithListedFileInside()
    {
        QFETCH(bool, tilPapirkurv);
        EngineFixture f;
        TestEnv::writeFile(QStringLiteral("C:\\Data\\Arkiv\\a.txt"), "12");
        TestEnv::writeFile(QStringLiteral("C:\\Data\\Arkiv\\b.txt"), "12");
        TestEnv::writeFile(QStringLiteral("C:\\Data\\Arkiv\\Under\\c.txt"), "12");
        TestEnv::writeFile(QStringLiteral("C:\\Data\\note.txt"), QByteArray(2000, 'n'));
        f.showFolder(QStringLiteral("C:\\Data"));
        f.engine.RegisterElements(QStringLiteral("C:\\Data\\Arkiv"));
        f.engine.RegisterElements(QStringLiteral("C:\\Data\\Arkiv\\a.txt"));
        f.engine.RegisterElements(QStringLiteral("C:\\Data\\note.txt"));

        DialogDriver d;
        QVERIFY(f.engine.DeleteElementer(tilPapirkurv));
        QCOMPARE(d.count(), 0);
        QVERIFY(!EngineFixture::exists(QStringLiteral("C:\\Data\\Arkiv")));
        QVERIFY(!EngineFixture::exists(QStringLiteral("C:\\Data\\note.txt")));
        // Only the listed top-level items reach the bin: Arkiv with its whole subtree and
        // note.txt; a.txt travels inside Arkiv.
        QCOMPARE(trash(f), tilPapirkurv ? QStringList({"Arkiv", "note.txt"}) : QStringList());
        if (tilPapirkurv)
            QVERIFY(QFile::exists(f.env.root() + QStringLiteral("/trash/files/Arkiv/Under/c.txt")));

        QCOMPARE(dialog()->destLabel->text(), tilPapirkurv ? QStringLiteral("Der slettes til Papirkurv")
                                                           : QStringLiteral("Sletningen er permanent"));
        QCOMPARE(dialog()->LabelInfo->text(), QStringLiteral("Der slettes 4 elementer: 1,96 KB"));
        QCOMPARE(dialog()->mapperLabel->text(), QStringLiteral("Følgende 1 mappe slettes:"));
        QCOMPARE(dialog()->listbox->count(), 1);
        QCOMPARE(dialog()->listbox->item(0)->text(), QStringLiteral("C:\\Data\\Arkiv"));
        QCOMPARE(dialog()->listbox->item(0)->checkState(), Qt::Checked);
        QCOMPARE(dialog()->LabelResterende->text(), QStringLiteral("0 (0 bytes)"));
        // The copy lists keep their entries; they name missing paths now.
        QCOMPARE(f.mapper->topLevelItemCount() + f.files->topLevelItemCount(), 3);
        dialog()->hide();
    }

    // Deleting a folder above the shown one moves the file tree to the nearest folder left,
    // C:\Data; tree 1's current node becomes Data and tree 2 stays active.
    void fileTreeMovesToNearestFolderLeft()
    {
        EngineFixture f;
        TestEnv::writeFile(QStringLiteral("C:\\Data\\Arkiv\\Under\\c.txt"));
        TestEnv::writeFile(QStringLiteral("C:\\Data\\rest.txt"));
        f.showFolder(QStringLiteral("C:\\Data\\Arkiv\\Under"));
        f.engine.RegisterElements(QStringLiteral("C:\\Data\\Arkiv"));
        QVERIFY(f.engine.DeleteElementer(false));
        QCOMPARE(f.engine.FilMappe(), QStringLiteral("C:\\Data"));
        QTRY_COMPARE(EngineFixture::captions(f.s2), QStringList{"rest.txt"});
        QCOMPARE(f.engine.AktiveStruktur(), 2);
        QVERIFY(f.s1->currentItem());
        QCOMPARE(f.s1->currentItem()->text(0), QStringLiteral("Data"));
        dialog()->hide();
    }

    void nothingToDelete_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QStringList>("beskeder");
        QTest::newRow("nothing listed or selected") << "intet" << QStringList{"Der mangler elementer til funktionen."};
        QTest::newRow("listed file vanished") << "forsvundet" << QStringList{"Der mangler elementer til sletning."};
        QTest::newRow("only a drive listed")
            << "drev" << QStringList{"Et drev kan ikke slettes:\nD:", "Der mangler elementer til sletning."};
    }
    // Each situation returns false with its messages answered in order: nothing listed or
    // selected; a listed file removed beforehand, whose entry is then dropped from the list; only
    // a drive listed, refused with its own message before the general one. D:\vigtig.txt must
    // survive every row.
    void nothingToDelete()
    {
        QFETCH(QString, situation);
        QFETCH(QStringList, beskeder);
        EngineFixture f;
        TestEnv::writeFile(QStringLiteral("C:\\Data\\a.txt"));
        TestEnv::writeFile(QStringLiteral("D:\\vigtig.txt"));
        f.showFolder(QStringLiteral("C:\\Data"));
        f.s2->clearSelection();
        if (situation == QLatin1String("forsvundet")) {
            f.engine.RegisterElements(QStringLiteral("C:\\Data\\a.txt"));
            // Removes the file from outside the engine after listing it, so the entry names a
            // missing path.
            QCOMPARE(platform::deleteFile(QStringLiteral("C:\\Data\\a.txt")), platform::FsResult::Ok);
        } else if (situation == QLatin1String("drev")) {
            f.engine.RegisterElements(QStringLiteral("D:"));
        }

        DialogDriver d;
        for (int i = 0; i < beskeder.size(); ++i)
            d.expect().press(QStringLiteral("OK"));
        QVERIFY(!f.engine.DeleteElementer(false));
        QVERIFY(d.allAnswered());
        QCOMPARE(d.count(), int(beskeder.size()));
        for (int i = 0; i < beskeder.size(); ++i)
            QCOMPARE(d.text(i), beskeder.at(i));
        QVERIFY(EngineFixture::exists(QStringLiteral("D:\\vigtig.txt")));
        if (situation == QLatin1String("forsvundet"))
            QCOMPARE(f.files->topLevelItemCount(), 0);
        if (situation == QLatin1String("intet"))
            QVERIFY(EngineFixture::exists(QStringLiteral("C:\\Data\\a.txt")));
    }

    // Delete never follows a link: a link inside the tree and a listed link both go as
    // links, and what they point to stays whole.
    void linksGoAsLinks()
    {
        // Both links point to C:\Bevar: genvej lies inside the listed Arkiv, genvej2 is listed
        // itself. The 3 elements are a.txt, genvej and genvej2, and the 1 byte is a.txt's content
        // alone.
        EngineFixture f;
        TestEnv::writeFile(QStringLiteral("C:\\Bevar\\x.txt"));
        TestEnv::writeFile(QStringLiteral("C:\\Data\\Arkiv\\a.txt"));
        const QByteArray bevar = f.env.hostOf(QStringLiteral("C:\\Bevar"));
        QCOMPARE(platform::createLink(bevar, QStringLiteral("C:\\Data\\Arkiv\\genvej")), platform::FsResult::Ok);
        QCOMPARE(platform::createLink(bevar, QStringLiteral("C:\\Data\\genvej2")), platform::FsResult::Ok);
        f.showFolder(QStringLiteral("C:\\Data"));
        f.engine.RegisterElements(QStringLiteral("C:\\Data\\Arkiv"));
        f.engine.RegisterElements(QStringLiteral("C:\\Data\\genvej2"));
        QVERIFY(f.engine.DeleteElementer(false));
        QVERIFY(!EngineFixture::exists(QStringLiteral("C:\\Data\\Arkiv")));
        QVERIFY(!EngineFixture::exists(QStringLiteral("C:\\Data\\genvej2")));
        QCOMPARE(TestEnv::readFile(QStringLiteral("C:\\Bevar\\x.txt")), QByteArray("x"));
        // Every link is one element of its own; what it points to is not counted.
        QCOMPARE(dialog()->LabelInfo->text(), QStringLiteral("Der slettes 3 elementer: 1 bytes"));
        dialog()->hide();
    }

    // A file listed through a listed link goes where it really lies, also after the link
    // went first; a file that stays there is named, never passed off as deleted.
    void fileListedThroughALink_data()
    {
        QTest::addColumn<bool>("tilPapirkurv");
        QTest::addColumn<bool>("laast"); // the real folder lets nothing go
        QTest::addColumn<QString>("besked");
        QTest::newRow("papirkurv") << true << false << "";
        QTest::newRow("permanent") << false << false << "";
        QTest::newRow("papirkurv, låst") << true << true
                                         << "Følgende element kunne ikke slettes:\nC:\\Andet\\f.txt\n"
                                            "Måske mangler der rettigheder dertil.";
        QTest::newRow("permanent, låst") << false << true << "Der opstod en ukendt fejl.";
    }
    // C:\Data\Link points to C:\Andet; the link and f.txt through it are listed. With C:\Andet
    // locked, the bin mode names the real path C:\Andet\f.txt and the permanent mode gives the
    // general message. The link always goes and g.txt is never touched.
    void fileListedThroughALink()
    {
        QFETCH(bool, tilPapirkurv);
        QFETCH(bool, laast);
        QFETCH(QString, besked);
        EngineFixture f;
        TestEnv::writeFile(QStringLiteral("C:\\Andet\\f.txt"), "f");
        TestEnv::writeFile(QStringLiteral("C:\\Andet\\g.txt"), "g");
        TestEnv::makeFolders(QStringLiteral("C:\\Data"));
        QCOMPARE(platform::createLink(f.env.hostOf(QStringLiteral("C:\\Andet")), QStringLiteral("C:\\Data\\Link")),
                 platform::FsResult::Ok);
        // Unlocked rows give the flag a path that is not there, so the real folder stays
        // changeable; a locked row whose flag could not be set skips.
        ImmutableFlag laas(laast ? f.env.hostOf(QStringLiteral("C:\\Andet")) : QByteArray("/findes/ikke"));
        if (laast && !laas.ok)
            QSKIP("the file system cannot make a folder immutable here");
        f.showFolder(QStringLiteral("C:\\Data"));
        f.engine.RegisterElements(QStringLiteral("C:\\Data\\Link"));
        f.engine.RegisterElements(QStringLiteral("C:\\Data\\Link\\f.txt"));
        DialogDriver d;
        if (!besked.isEmpty())
            d.expect().press(QStringLiteral("OK"));
        QCOMPARE(f.engine.DeleteElementer(tilPapirkurv), besked.isEmpty());
        QVERIFY(d.allAnswered());
        QCOMPARE(d.count(), besked.isEmpty() ? 0 : 1);
        if (!besked.isEmpty())
            QCOMPARE(d.text(), besked);
        QVERIFY(!EngineFixture::exists(QStringLiteral("C:\\Data\\Link")));
        QCOMPARE(EngineFixture::exists(QStringLiteral("C:\\Andet\\f.txt")), laast);
        QCOMPARE(TestEnv::readFile(QStringLiteral("C:\\Andet\\g.txt")), QByteArray("g"));
        if (tilPapirkurv && !laast)
            QCOMPARE(trash(f), (QStringList{"Link", "f.txt"}));
        dialog()->hide();
    }

    // A permanent delete never crosses onto another device: a volume mounted inside the
    // folder keeps everything on it, and the message names the folder that stays.
    void mountedVolumeIsLeftAlone_data()
    {
        QTest::addColumn<QString>("listet");
        QTest::newRow("mappen over") << "C:\\Data\\Arkiv";
        QTest::newRow("selve drevet") << "C:\\Data\\Arkiv\\Usb";
    }
    // Mounts a 1 MiB tmpfs at Usb inside Arkiv and lists either Arkiv or Usb itself. Both return
    // false, with a message naming the listed path and the mounted folder, and both files on the
    // tmpfs keep their content. a.txt goes only when Arkiv is listed, the only file then counted.
    void mountedVolumeIsLeftAlone()
    {
        QFETCH(QString, listet);
        if (::geteuid() != 0)
            QSKIP("mounting a small tmpfs needs root; this test runs only as root");
        EngineFixture f;
        TestEnv::writeFile(QStringLiteral("C:\\Data\\Arkiv\\a.txt"));
        TestEnv::makeFolders(QStringLiteral("C:\\Data\\Arkiv\\Usb"));
        const QByteArray usb = f.env.hostOf(QStringLiteral("C:\\Data\\Arkiv\\Usb"));
        if (::mount("tmpfs", usb.constData(), "tmpfs", 0, "size=1m") != 0)
            QSKIP("no tmpfs can be mounted here");
        // Detaches the mount on leaving scope, also when a check fails; MNT_DETACH unmounts it
        // even while it is busy.
        const auto afmonter = qScopeGuard([&] { ::umount2(usb.constData(), MNT_DETACH); });
        TestEnv::writeFile(QStringLiteral("C:\\Data\\Arkiv\\Usb\\Under\\vigtig.txt"), "behold");
        TestEnv::writeFile(QStringLiteral("C:\\Data\\Arkiv\\Usb\\rod.txt"), "behold");
        f.showFolder(QStringLiteral("C:\\Data"));
        f.engine.RegisterElements(listet);
        DialogDriver d;
        d.expect().press(QStringLiteral("OK"));
        QVERIFY(!f.engine.DeleteElementer(false));
        QCOMPARE(d.text(),
                 QStringLiteral("Følgende element kunne ikke slettes:\n") + listet
                     + QStringLiteral("\nFølgende mappe er et andet drev og blev ikke rørt:\nC:\\Data\\Arkiv\\Usb"));
        QCOMPARE(TestEnv::readFile(QStringLiteral("C:\\Data\\Arkiv\\Usb\\Under\\vigtig.txt")), QByteArray("behold"));
        QCOMPARE(TestEnv::readFile(QStringLiteral("C:\\Data\\Arkiv\\Usb\\rod.txt")), QByteArray("behold"));
        QCOMPARE(EngineFixture::exists(QStringLiteral("C:\\Data\\Arkiv\\a.txt")),
                 listet == QLatin1String("C:\\Data\\Arkiv\\Usb"));
        // What lies on the mounted volume is not counted as going either.
        QCOMPARE(dialog()->LabelInfo->text().startsWith(QStringLiteral("Der slettes 1 element")),
                 listet == QLatin1String("C:\\Data\\Arkiv"));
        dialog()->hide();
    }

    // A folder the system will not let go is reported, not passed off as deleted, and
    // nothing in it is lost; the rest of the delete still runs.
    void folderWithoutRights_data()
    {
        QTest::addColumn<bool>("tilPapirkurv");
        QTest::newRow("papirkurv") << true;
        QTest::newRow("permanent") << false;
    }
    // Laast is made immutable and listed between Arkiv and fri.txt. In both modes the call returns
    // false with one message naming C:\Data\Laast, f.txt keeps "indhold", and the other two
    // entries are gone.
    void folderWithoutRights()
    {
        QFETCH(bool, tilPapirkurv);
        EngineFixture f;
        TestEnv::writeFile(QStringLiteral("C:\\Data\\Laast\\f.txt"), "indhold");
        TestEnv::writeFile(QStringLiteral("C:\\Data\\Arkiv\\a.txt"));
        TestEnv::writeFile(QStringLiteral("C:\\Data\\fri.txt"));
        ImmutableFlag laas(f.env.hostOf(QStringLiteral("C:\\Data\\Laast")));
        if (!laas.ok)
            QSKIP("the file system cannot make a folder immutable here");
        f.showFolder(QStringLiteral("C:\\Data"));
        f.engine.RegisterElements(QStringLiteral("C:\\Data\\Arkiv"));
        f.engine.RegisterElements(QStringLiteral("C:\\Data\\Laast"));
        f.engine.RegisterElements(QStringLiteral("C:\\Data\\fri.txt"));

        DialogDriver d;
        d.expect().press(QStringLiteral("OK"));
        QVERIFY(!f.engine.DeleteElementer(tilPapirkurv));
        QVERIFY(d.allAnswered());
        QCOMPARE(d.text(), QStringLiteral("Følgende element kunne ikke slettes:\nC:\\Data\\Laast\n"
                                          "Måske mangler der rettigheder dertil."));
        QCOMPARE(TestEnv::readFile(QStringLiteral("C:\\Data\\Laast\\f.txt")), QByteArray("indhold"));
        QVERIFY(!EngineFixture::exists(QStringLiteral("C:\\Data\\Arkiv")));
        QVERIFY(!EngineFixture::exists(QStringLiteral("C:\\Data\\fri.txt")));
        QTRY_COMPARE(EngineFixture::captions(f.s2), QStringList{"Laast"}); // the trees are listed again by a job
        dialog()->hide();
    }

    // A listed file that cannot be deleted: permanently, the delete stops there with the
    // catch-all message; to the recycle bin, the others go and the file is named.
    void fileWithoutRights_data()
    {
        QTest::addColumn<bool>("tilPapirkurv");
        QTest::addColumn<QString>("besked");
        QTest::addColumn<bool>("efterSlettet");
        QTest::newRow("papirkurv") << true
                                   << "Følgende element kunne ikke slettes:\nC:\\Data\\Laast\\f.txt\n"
                                      "Måske mangler der rettigheder dertil."
                                   << true;
        QTest::newRow("permanent") << false << "Der opstod en ukendt fejl." << false;
    }
    // Listed in order foer.txt, Laast\f.txt, efter.txt; foer.txt is always deleted. Permanently
    // the delete stops at the locked f.txt, so efter.txt stays; to the bin it goes on and removes
    // efter.txt.
    void fileWithoutRights()
    {
        QFETCH(bool, tilPapirkurv);
        QFETCH(QString, besked);
        QFETCH(bool, efterSlettet);
        EngineFixture f;
        TestEnv::writeFile(QStringLiteral("C:\\Data\\foer.txt"));
        TestEnv::writeFile(QStringLiteral("C:\\Data\\Laast\\f.txt"), "indhold");
        TestEnv::writeFile(QStringLiteral("C:\\Data\\efter.txt"));
        ImmutableFlag laas(f.env.hostOf(QStringLiteral("C:\\Data\\Laast")));
        if (!laas.ok)
            QSKIP("the file system cannot make a folder immutable here");
        f.showFolder(QStringLiteral("C:\\Data"));
        for (const char *n : {"foer.txt", "Laast\\f.txt", "efter.txt"})
            f.engine.RegisterElements(QStringLiteral("C:\\Data\\") + QLatin1String(n));

        DialogDriver d;
        d.expect().press(QStringLiteral("OK"));
        QVERIFY(!f.engine.DeleteElementer(tilPapirkurv));
        QVERIFY(d.allAnswered());
        QCOMPARE(d.text(), besked);
        QVERIFY(!EngineFixture::exists(QStringLiteral("C:\\Data\\foer.txt")));
        QCOMPARE(TestEnv::readFile(QStringLiteral("C:\\Data\\Laast\\f.txt")), QByteArray("indhold"));
        QCOMPARE(EngineFixture::exists(QStringLiteral("C:\\Data\\efter.txt")), !efterSlettet);
        dialog()->hide();
    }

    // A cut is a paste followed by this delete on the same lists: what did not arrive
    // whole is unticked first and stays where it was.
    void cutKeepsWhatDidNotArrive()
    {
        // a.txt exists at both source and target with different content. Declining the overwrite
        // keeps it from arriving, so untickIncomplete unticks that one entry, and the delete
        // removes only C:\Kilde\Mappe. Both a.txt files keep their own content.
        EngineFixture f;
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\a.txt"), "ny");
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\Mappe\\b.txt"), "b");
        TestEnv::writeFile(QStringLiteral("D:\\Maal\\a.txt"), "gammel");
        f.engine.context().copyOptions.resultBox = [] { return 0; }; // "Overskriv ikke"
        f.engine.RegisterElements(QStringLiteral("C:\\Kilde\\a.txt"));
        f.engine.RegisterElements(QStringLiteral("C:\\Kilde\\Mappe"));
        f.showFolder(QStringLiteral("D:\\Maal"));
        f.s2->clearSelection();

        DialogDriver d;
        QVERIFY(f.engine.PasteElementer());
        QCOMPARE(f.engine.untickIncomplete(), 1);
        QVERIFY(f.engine.DeleteElementer(false));
        QCOMPARE(d.count(), 0);
        QVERIFY(!EngineFixture::exists(QStringLiteral("C:\\Kilde\\Mappe")));
        QCOMPARE(TestEnv::readFile(QStringLiteral("D:\\Maal\\Mappe\\b.txt")), QByteArray("b"));
        QCOMPARE(TestEnv::readFile(QStringLiteral("C:\\Kilde\\a.txt")), QByteArray("ny"));
        QCOMPARE(TestEnv::readFile(QStringLiteral("D:\\Maal\\a.txt")), QByteArray("gammel"));
        dialog()->hide();
    }

    // With many files left the dialog is refreshed about every twentieth (over 100 left)
    // or tenth file, always for the last nine and for files above 1 MiB.
    void progressThrottle_data()
    {
        QTest::addColumn<int>("tilbage");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("vis");
        QTest::newRow("9 left") << 9 << qint64(0) << true;
        QTest::newRow("150 left, not a multiple of 7") << 150 << qint64(0) << false;
        QTest::newRow("147 left, a multiple of 7") << 147 << qint64(0) << true;
        QTest::newRow("101 left, div 20 is 5") << 101 << qint64(0) << false;
        QTest::newRow("100 left, div 10 is 10") << 100 << qint64(0) << true;
        QTest::newRow("50 left") << 50 << qint64(0) << true;
        QTest::newRow("51 left") << 51 << qint64(0) << false;
        QTest::newRow("51 left, exactly 1 MiB") << 51 << qint64(1048576) << false;
        QTest::newRow("51 left, above 1 MiB") << 51 << qint64(1048577) << true;
    }
    // The rows follow one rule: over 100 files left the step is left/20, otherwise left/10, and
    // the dialog refreshes when left is a multiple of the step. 147/20 = 7 divides 147, while 150
    // leaves 3; 100/10 = 10 divides 100, while 51/10 = 5 leaves 1. Nine or fewer always refresh,
    // and a size above 1048576 bytes forces a refresh.
    void progressThrottle()
    {
        QFETCH(int, tilbage);
        QFETCH(qint64, size);
        QFETCH(bool, vis);
        // No fixture or files are needed: the rule is checked on a bare engine with the count of
        // files left set directly.
        THandlinger engine;
        engine.copyLists().antalFiler = tilbage;
        QCOMPARE(engine.copyLists().visProgress(size), vis);
    }
};

QTEST_MAIN(TestDelete)
#include "tst_delete.moc"
