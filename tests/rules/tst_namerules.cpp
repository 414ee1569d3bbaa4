// Which note headings and commands can become file names, and the lossless file name of a
// command.
#include "rules/namerules.h"

#include <QtTest>

// Registering NameUse lets a test column carry the enum and QFETCH read it back.
Q_DECLARE_METATYPE(NameUse)

class TestNameRules : public QObject
{
    Q_OBJECT
private slots:
    void namesAreCheckedBeforeTheyBecomeFiles_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<NameUse>("use");
        QTest::addColumn<QString>("fault");    // a word the message holds; empty: accepted
        QTest::addColumn<QString>("fileName"); // for accepted commands

        const auto note = NameUse::NoteHeading;
        const auto cmd = NameUse::Command;
        // An accepted name gives an empty message. Headings leave fileName empty, so only commands
        // get the file-name round trip.
        QTest::newRow("plain heading") << "Indkøb" << note << ""
                                       << "";
        QTest::newRow("heading with inner dots") << "Møde 12.5 kl. 9" << note << ""
                                                 << "";
        QTest::newRow("empty heading") << "" << note << "overskrift"
                                       << "";
        QTest::newRow("empty command") << "" << cmd << "kommando"
                                       << "";
        // Each of the nine characters listed in the refusal message is refused in a heading.
        for (const char *c : {"\\", "/", ":", "*", "?", "\"", "<", ">", "|"}) {
            QTest::addRow("heading with %s", c) << QStringLiteral("a%1b").arg(QLatin1String(c)) << note << "tegnet"
                                                << "";
        }
        // A command may hold '/', because commandFileName escapes it; the other eight characters
        // are still refused.
        for (const char *c : {"\\", ":", "*", "?", "\"", "<", ">", "|"}) {
            QTest::addRow("command with %s", c) << QStringLiteral("ls %1 x").arg(QLatin1String(c)) << cmd << "tegnet"
                                                << "";
        }
        // Control characters are refused, including tab, line break and DEL (127).
        QTest::newRow("tab") << "a\tb" << note << "kontroltegn"
                             << "";
        QTest::newRow("line break in command") << "ls\nrm" << cmd << "kontroltegn"
                                               << "";
        QTest::newRow("DEL") << QString("a") + QChar(127) << note << "kontroltegn"
                             << "";
        QTest::newRow("leading space") << " Indkøb" << note << "mellemrum"
                                       << "";
        QTest::newRow("trailing space") << "Indkøb " << note << "mellemrum"
                                        << "";
        QTest::newRow("command with trailing space") << "ls " << cmd << "mellemrum"
                                                     << "";
        // A leading dot is refused, and so is "..", for commands as well as headings.
        QTest::newRow("leading dot") << ".skjult" << note << "punktum"
                                     << "";
        QTest::newRow("dot dot") << ".." << note << "punktum"
                                 << "";
        QTest::newRow("command dot dot") << ".." << cmd << "punktum"
                                         << "";
        // A trailing dot is refused in a heading. The command "cd .." further down is accepted,
        // since ".txt" is appended after it.
        QTest::newRow("trailing dot in heading") << "Indkøb." << note << "punktum"
                                                 << "";
        // Device names match without regard to case, and also when they carry an extension.
        QTest::newRow("device CON") << "CON" << note << "enhed"
                                    << "";
        QTest::newRow("device nul, lower case") << "nul" << cmd << "enhed"
                                                << "";
        QTest::newRow("device with extension") << "aux.log" << note << "enhed"
                                               << "";
        // "com1 " is reported for its trailing space, not as a device.
        QTest::newRow("device COM1 with blank") << "com1 " << note << "mellemrum"
                                                << "";
        QTest::newRow("LPT9") << "LPT9" << cmd << "enhed"
                              << "";
        // Only exact device names count: CONSOLE is longer, and COM0 is not a numbered port, while
        // LPT9 is.
        QTest::newRow("not a device: CONSOLE") << "CONSOLE" << note << ""
                                               << "";
        QTest::newRow("not a device: COM0") << "COM0" << note << ""
                                            << "";
        // 251 characters pass and 252 fail.
        QTest::newRow("too long") << QString(252, QChar(u'a')) << note << "lang"
                                  << "";
        QTest::newRow("long enough") << QString(251, QChar(u'a')) << note << ""
                                     << "";
        // 126 'ø' take two bytes each, 252 in all, and fail, although 126 plain characters would
        // pass.
        QTest::newRow("too long in bytes") << QString(126, QChar(u'ø')) << note << "lang"
                                           << "";
        // Each '/' becomes "%2F" in the file name, so 84 of them grow to 252 characters and fail.
        QTest::newRow("command slashes grow the name") << QString(84, QChar(u'/')) << cmd << "lang"
                                                       << "";

        // A valid command's file name is the command with ".txt" appended.
        QTest::newRow("command") << "ipconfig" << cmd << ""
                                 << "ipconfig.txt";
        QTest::newRow("command ending in dots") << "cd .." << cmd << ""
                                                << "cd ...txt";
        QTest::newRow("command with slash") << "ls /tmp" << cmd << ""
                                            << "ls %2Ftmp.txt";
        // '%' itself becomes "%25", so a "%2F" already in a command survives the round trip.
        QTest::newRow("command with percent") << "date +%F" << cmd << ""
                                              << "date +%25F.txt";
        // Worked: in "echo %2F/", the '%' becomes "%25", giving "%252F", and the '/' becomes
        // "%2F".
        QTest::newRow("command that looks escaped") << "echo %2F/" << cmd << ""
                                                    << "echo %252F%2F.txt";
        // '~' and letters outside ASCII are not escaped.
        QTest::newRow("command with Danish letters") << "ls ~/Skrivebord/æøå" << cmd << ""
                                                     << "ls ~%2FSkrivebord%2Fæøå.txt";
    }
    void namesAreCheckedBeforeTheyBecomeFiles()
    {
        QFETCH(QString, text);
        QFETCH(NameUse, use);
        QFETCH(QString, fault);
        QFETCH(QString, fileName);
        // nameFault returns the message for the user; it is empty when the text is accepted.
        const QString message = nameFault(text, use);
        if (fault.isEmpty()) {
            QCOMPARE(message, QString());
        } else {
            // The message is matched only by a key word, ignoring case, so the wording around it
            // may change.
            QVERIFY2(message.contains(fault, Qt::CaseInsensitive), qPrintable(message));
        }
        if (!fileName.isEmpty()) {
            QCOMPARE(commandFileName(text), fileName);
            // commandFromFileName must undo commandFileName exactly.
            QCOMPARE(commandFromFileName(fileName), text);
            // A name the command map writes is one Windows and Linux can both hold.
            QVERIFY(!fileName.contains(QLatin1Char('/')));
        }
    }

    void messagesNameTheFault()
    {
        // The message lines are separated by '\r'. It names the character found and lists the
        // whole forbidden set.
        QCOMPARE(nameFault("a|b", NameUse::Command),
                 QStringLiteral("Kommandoen kan ikke bruges som filnavn,\rfordi den indeholder tegnet |.\r"
                                "Et filnavn kan ikke indeholde tegnene:\r\\ : * ? \" < > |"));
        QCOMPARE(
            nameFault("NUL", NameUse::NoteHeading),
            QStringLiteral(
                "Overskriften kan ikke bruges som filnavn,\rfordi NUL er et navn, som Windows bruger til en enhed."));
    }

    void fileNamesOfOthersStillRead()
    {
        // Files put in the folder by hand: what is no escape of ours stays as it is.
        QCOMPARE(commandFromFileName("50% rabat.txt"), QStringLiteral("50% rabat"));
        // A lower-case "%2f" is left as it is, since that is not the form commandFileName writes,
        // but the ".TXT" ending is still removed whatever its case.
        QCOMPARE(commandFromFileName("ls %2f.TXT"), QStringLiteral("ls %2f"));
        // A name without the ending is taken whole.
        QCOMPARE(commandFromFileName("ping"), QStringLiteral("ping"));
    }
};

// This file uses QTEST_MAIN, where the other test files use QTEST_GUILESS_MAIN.
QTEST_MAIN(TestNameRules)
#include "tst_namerules.moc"
