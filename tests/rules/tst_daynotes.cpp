// Day notes: loading what may be found in the notes folder, and saving.
#include "rules/daynotes.h"
#include "testenv.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using daynotes::Note;

namespace {
// Windows-style notes folder shared by the tests; load checks that notePath joins it and a date
// into a file named day-month-year.txt, with the day and month zero-padded.
const QString kFolder = u"C:\\Noter"_s;
}

class TestDayNotes : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives raw file bytes, the Note kind loadNote must report and the text it must show.
    // The kind is held and compared as int, so the enum needs no metatype registration.
    void load_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        // UTF-8 without a mark is read as UTF-8, and each CRLF becomes a single \n in the text.
        QTest::newRow("utf-8") << QByteArray("Tandl\xc3\xa6ge kl. 9\r\nK\xc3\xb8"
                                             "b \xc3\xa6"
                                             "bler\r\n")
                               << int(Note::Text) << u"Tandlæge kl. 9\nKøb æbler"_s;
        // Bytes that are not valid UTF-8 are read as windows-1252, where 0x80 is the euro sign.
        // The note still counts as Text, so it stays editable.
        QTest::newRow("windows-1252") << QByteArray("Tandl\xe6ge \x80 5\r\nK\xf8"
                                                    "b \xe6"
                                                    "bler\r\n")
                                      << int(Note::Text) << u"Tandlæge € 5\nKøb æbler"_s;
        // 0xff 0xfe is the UTF-16 little-endian mark. The explicit length 8 keeps the zero bytes
        // that would otherwise end the literal.
        QTest::newRow("utf-16 with mark") << QByteArray("\xff\xfe"
                                                        "\xe6\0\r\0\n\0",
                                                        8)
                                          << int(Note::Text) << u"æ"_s;
        // In every row here, a U+FFFD in the text goes with the Binary kind. The text is still
        // shown: a lone CR is folded to \n as well as a CRLF, and NUL bytes are replaced.
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << int(Note::Binary)
                                << u"\u2030PNG\n\x1a\n\ufffd\ufffd\ufffd\nIHDR"_s;
        // Bytes that are no character are shown, but the note is not saved over them.
        QTest::newRow("utf-8 mark, damaged byte") << QByteArray("\xef\xbb\xbfM\xc3\xb8"
                                                                "de\r\n\xb8"
                                                                "d")
                                                  << int(Note::Binary) << u"Møde\n\ufffdd"_s;
        // Five bytes leave half a UTF-16 unit after the mark. That half is shown as U+FFFD and
        // marks the note Binary.
        QTest::newRow("utf-16, half a letter") << QByteArray("\xff\xfe"
                                                             "\xe6\0a",
                                                             5)
                                               << int(Note::Binary) << u"æ\ufffd"_s;
        // 0xfe 0xff is the big-endian mark. A decoded NUL character is replaced as well and also
        // makes the note Binary.
        QTest::newRow("utf-16, NUL letter") << QByteArray("\xfe\xff\0a\0\0", 6) << int(Note::Binary) << u"a\ufffd"_s;
        // An empty file is an editable Text note with empty text.
        QTest::newRow("empty") << QByteArray() << int(Note::Text) << QString();
        // 2000 bytes exceed the limit of 1000 that load passes to loadNote. The note is TooBig and
        // its text stays empty.
        QTest::newRow("too big") << QByteArray(2000, 'x') << int(Note::TooBig) << QString();
    }
    void load()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        QFETCH(QString, text);
        TestEnv env;
        const QString path = daynotes::notePath(kFolder, QDate(2013, 10, 30));
        QCOMPARE(path, u"C:\\Noter\\30-10-2013.txt"_s);
        TestEnv::writeFile(path, bytes);
        const Note note = daynotes::loadNote(path, 1000);
        QCOMPARE(int(note.kind), kind);
        QCOMPARE(note.text, text);
        // editable() must be true for the Text kind alone, so every other row also proves the note
        // cannot be saved over.
        QCOMPARE(note.editable(), kind == Note::Text);
    }

    void missingAndFolder()
    {
        TestEnv env;
        // A path with nothing at it gives Missing, while a folder standing at the note's path
        // gives Unreadable.
        QCOMPARE(int(daynotes::loadNote(u"C:\\Noter\\01-01-2024.txt"_s).kind), int(Note::Missing));
        TestEnv::makeFolders(u"C:\\Noter\\02-01-2024.txt"_s);
        QCOMPARE(int(daynotes::loadNote(u"C:\\Noter\\02-01-2024.txt"_s).kind), int(Note::Unreadable));
    }

    void saveWritesLinesAndKeepsTheMark()
    {
        TestEnv env;
        const QString path = daynotes::notePath(kFolder, QDate(2024, 1, 1));
        // The folder is made when it is missing.
        QVERIFY(daynotes::saveNote(path, u"Nytår\n\nfest"_s));
        QCOMPARE(TestEnv::readFile(path), QByteArray("Nyt\xc3\xa5r\r\n\r\nfest\r\n"));
        // Loading folds the CRLFs back and drops the final line end, so the saved text comes back
        // unchanged.
        const Note back = daynotes::loadNote(path);
        QCOMPARE(back.text, u"Nytår\n\nfest"_s);
        // Utf8Bom puts the UTF-8 mark in front of otherwise identical bytes.
        QVERIFY(daynotes::saveNote(path, back.text, platform::TextEncoding::Utf8Bom));
        QCOMPARE(TestEnv::readFile(path), QByteArray("\xef\xbb\xbfNyt\xc3\xa5r\r\n\r\nfest\r\n"));
        // Saving empty text leaves an empty file, not a lone line end.
        QVERIFY(daynotes::saveNote(path, QString()));
        QCOMPARE(TestEnv::readFile(path), QByteArray());
    }

    void saveFailsWhereNoFolderCanBe()
    {
        TestEnv env;
        // A plain file standing at the folder's path means the folder cannot be created.
        TestEnv::writeFile(kFolder, "a file where the folder should be");
        QVERIFY(!daynotes::saveNote(daynotes::notePath(kFolder, QDate(2024, 1, 1)), u"tekst"_s));
        // The failed save must leave that file's contents untouched.
        QCOMPARE(TestEnv::readFile(kFolder), QByteArray("a file where the folder should be"));
    }
};

QTEST_GUILESS_MAIN(TestDayNotes)
#include "tst_daynotes.moc"
