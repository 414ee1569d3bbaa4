// The help pages of the installation: every page the program asks for exists, every page
// is well-formed and has content, every link inside the help resolves, and every page can
// be reached from the topic tree.
#include "app/infobuttons.h"
#include "engine/structurefile.h"
#include "platform/textfile.h"
#include "testenv.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <QXmlStreamReader>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The help pages sit in Stifinder/tekstfiler under the program's source folder. The trailing slash
// lets callers append a page name directly, and "../" reaches struktur.txt and data.txt one level
// up.
QString helpFolder() { return QFile::decodeName(TestEnv::sourceProgramDir()) + u"/Stifinder/tekstfiler/"_s; }

// Returns the lines of a text file, or an empty list when it cannot be opened. A missing file
// therefore gives no lines here, and the tests that use it fail later on counts or missing pages
// instead.
QStringList linesOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return platform::decodeTextList(f.readAll()).lines;
}

} // namespace

class TestHelpFolder : public QObject
{
    Q_OBJECT
private slots:
    void everyPageTheProgramAsksForExists()
    {
        // Gathers every page name the program can open: the info buttons, the left pages with
        // their options, the tool windows and dialogs, and one page per topic key in data.txt.
        QStringList asked;
        for (const InfoButton &k : kInfoButtons)
            asked << QString::fromUtf8(k.page);
        // Five left pages with three options each make 15 lookups. Repeated names from these are
        // removed below.
        for (int left = 0; left < 5; ++left) {
            for (int option = 0; option < 3; ++option)
                asked << leftInfoPage(left, option).page;
        }
        // The tool windows' and dialogs' own information buttons.
        asked << u"Søg.html"_s << u"Kalender.html"_s << u"Billeder.html"_s << u"Genveje.html"_s << u"Opret.html"_s
              << u"Applets.html"_s << u"WMI.html"_s << u"Indfør.html"_s << u"Klipbord.html"_s
              << u"Fil egenskaber.html"_s << u"Drev egenskaber.html"_s << u"Mappe egenskaber.html"_s
              << u"Papirkurv.html"_s;
        for (const QString &line : linesOf(helpFolder() + u"../data.txt"_s))
            asked << readDataLine(line).key + u".html"_s;
        asked.removeDuplicates();
        // Requiring at least 30 distinct names keeps the check from passing on a nearly empty
        // list, for example when data.txt cannot be read and adds no names.
        QVERIFY(asked.size() >= 30);
        for (const QString &page : asked)
            QVERIFY2(QFile::exists(helpFolder() + page), qPrintable(page));
    }

    void theTopicTreeFilesMatchAndReachEveryPage()
    {
        // struktur.txt and data.txt describe the same topic tree, so readStructureLines must yield
        // one entry per data.txt line. A line added to one file and not the other makes the counts
        // differ.
        const QStringList struktur = linesOf(helpFolder() + u"../struktur.txt"_s);
        const QStringList data = linesOf(helpFolder() + u"../data.txt"_s);
        QCOMPARE(readStructureLines(struktur).size(), data.size());
        QSet<QString> keys;
        for (const QString &line : data) {
            const DataLine d = readDataLine(line);
            // Every data line must parse and carry a key. The offending line is printed on
            // failure.
            QVERIFY2(d.ok && !d.key.isEmpty(), qPrintable(line));
            keys << d.key;
        }
        // This is the reverse of the first test: every HTML page in the folder must match a key by
        // its base name, so no page exists that the tree cannot reach. completeBaseName keeps
        // everything before the last dot, so "Fil egenskaber.html" needs the key "Fil egenskaber".
        const QStringList pages = QDir(helpFolder()).entryList({u"*.html"_s}, QDir::Files);
        for (const QString &page : pages)
            QVERIFY2(keys.contains(QFileInfo(page).completeBaseName()), qPrintable(page));
    }

    void everyPageIsWellFormedWithContentAndLinksThatResolve()
    {
        const QString folder = helpFolder();
        const QStringList pages = QDir(folder).entryList({u"*.html"_s}, QDir::Files);
        QVERIFY(!pages.isEmpty());
        for (const QString &page : pages) {
            QFile f(folder + page);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            // These checks run on the raw bytes, so the exact spelling and double quotes of the
            // attributes matter. The same tag written with single quotes fails.
            QVERIFY2(bytes.contains("<meta charset=\"utf-8\""), qPrintable(page));
            // The browser reads a style sheet only when its type is given.
            QVERIFY2(bytes.contains("<link rel=\"stylesheet\" type=\"text/css\" href=\"vedrolin.css\""),
                     qPrintable(page));
            // Parsing each page as XML requires it to be well-formed, and an unclosed tag or a
            // bare ampersand shows up in hasError after the loop.
            QXmlStreamReader xml(bytes);
            QString title, text;
            QStringList targets;
            // inTitle holds only while the reader is directly inside title. inBody stays true once
            // body has started, so text in nested elements counts as body text.
            bool inTitle = false, inBody = false;
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement()) {
                    const QString tag = xml.name().toString();
                    // Any start tag resets inTitle, so text inside an element nested in title
                    // would not be collected.
                    inTitle = tag == u"title"_s;
                    inBody = inBody || tag == u"body"_s;
                    // href and src are taken from every element, so links, the style sheet and
                    // images are all checked below.
                    for (const char *attr : {"href", "src"}) {
                        const QString v = xml.attributes().value(QLatin1String(attr)).toString();
                        if (!v.isEmpty())
                            targets << v;
                    }
                } else if (xml.isCharacters()) {
                    if (inTitle)
                        title += xml.text();
                    else if (inBody)
                        text += xml.text();
                } else if (xml.isEndElement()) {
                    inTitle = false;
                }
            }
            QVERIFY2(!xml.hasError(), qPrintable(page + u": "_s + xml.errorString()));
            QVERIFY2(!title.trimmed().isEmpty(), qPrintable(page));
            // After simplified() collapses the whitespace, the body must still hold more than 200
            // characters, so a stub page fails.
            QVERIFY2(text.simplified().size() > 200, qPrintable(page));
            for (const QString &target : targets) {
                // Web links are not followed. Everything else must be a relative path to a file in
                // the help folder: "#top" has an empty path and is skipped, while "Søg.html#top"
                // checks that Søg.html exists.
                const QUrl url(target);
                if (url.scheme() == u"http"_s || url.scheme() == u"https"_s)
                    continue;
                QVERIFY2(url.isRelative(), qPrintable(page + u": "_s + target));
                const QString path = url.path();
                if (path.isEmpty())
                    continue; // an anchor on the same page
                QVERIFY2(QFile::exists(folder + path), qPrintable(page + u": "_s + target));
            }
        }
    }

    // Every picture a page shows was made by scripts/screenshot.sh from this version of the
    // program and not changed since: the record the script writes beside it says so. And a
    // page ends in one "Se også" line, not two.
    void picturesAreOfTheCurrentProgramAndSeeAlsoComesOnce()
    {
        const QString folder = helpFolder();
        const QStringList pages = QDir(folder).entryList({u"*.html"_s}, QDir::Files);
        // A set, so a picture shown on several pages is checked only once.
        QSet<QString> pictures;
        // Matches only double-quoted src attributes of img tags. captured(1) is the file name as
        // written in the page.
        const QRegularExpression img(u"<img\\s[^>]*src=\"([^\"]+)\""_s);
        for (const QString &page : pages) {
            QFile f(folder + page);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(f.readAll());
            // The count ignores case, so "SE OGSÅ" also counts toward the limit of one.
            QVERIFY2(text.count(u"Se også"_s, Qt::CaseInsensitive) <= 1, qPrintable(page));
            for (auto m = img.globalMatch(text); m.hasNext();)
                pictures << m.next().captured(1);
        }
        QVERIFY(!pictures.isEmpty());
        for (const QString &picture : std::as_const(pictures)) {
            QFile png(folder + picture);
            QVERIFY2(png.open(QIODevice::ReadOnly), qPrintable(picture));
            const QByteArray hash = QCryptographicHash::hash(png.readAll(), QCryptographicHash::Sha256).toHex();
            // chopped(4) removes the last four characters, so "vindue.png" expects its record in
            // "vindue.txt". The endsWith check below makes sure those four characters really were
            // ".png".
            const QString recordPath = folder + picture.chopped(4) + u".txt"_s;
            QFile record(recordPath);
            QVERIFY2(picture.endsWith(u".png"_s) && record.open(QIODevice::ReadOnly),
                     qPrintable(picture + u": no record of scripts/screenshot.sh beside it"_s));
            QMap<QString, QString> values;
            // Each record line reads "key: value". The key is the text before the first colon and
            // the value is the trimmed rest. Lines with no colon, or starting with one, are
            // skipped, and a repeated key keeps its last value.
            for (const QByteArray &line : record.readAll().split('\n')) {
                const qsizetype colon = line.indexOf(':');
                if (colon > 0)
                    values.insert(QString::fromUtf8(line.left(colon)),
                                  QString::fromUtf8(line.mid(colon + 1)).trimmed());
            }
            // The record must name its own picture by file name alone, without any folder part.
            QVERIFY2(values.value(u"billede"_s) == QFileInfo(picture).fileName(), qPrintable(picture));
            // toHex gives lowercase hex, so the record must store the SHA-256 of the file's bytes
            // in lowercase.
            QVERIFY2(values.value(u"sha256"_s) == QString::fromLatin1(hash),
                     qPrintable(picture + u": changed after it was taken"_s));
            QVERIFY2(values.value(u"version"_s) == QStringLiteral(VEDROLIN_VERSION),
                     qPrintable(picture + u": taken of version "_s + values.value(u"version"_s)));
            // Only the validity of the ISO date, such as 2025-06-01, is checked, not which day it
            // is.
            QVERIFY2(QDate::fromString(values.value(u"dato"_s), Qt::ISODate).isValid(), qPrintable(picture));
        }
    }

    // What the pages say of the program: the site search is not limited to the maker's
    // site, the "Klipbordet" group of left page 4 is described, a button is named by its
    // caption rather than its hint.
    void pagesSayWhatTheProgramDoes()
    {
        // present says whether the text must appear (true) or must not (false). The page is
        // simplified first, so a text may cross line breaks in the HTML but must use single
        // spaces.
        const struct
        {
            const char *page;
            const char *text;
            bool present;
        } cases[] = {
            {"Funktioner.html", "Googles side, begrænset til Tarnivos hjemmeside", false},
            {"Funktioner.html", "tarnivo.dk: ", true},
            {"Genveje.html", "\"Opret genvej til aktuelle element\"", false},
            {"Klipbordet.html", "Antal filer i klipbordet", true},
            {"Klipbordet.html", "Antal mapper i klipbordet", true},
            {"Klipbordet.html", "<b>Info</b>", true},
        };
        for (const auto &c : cases) {
            QFile f(helpFolder() + QString::fromUtf8(c.page));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(f.readAll()).simplified();
            QVERIFY2(text.contains(QString::fromUtf8(c.text)) == c.present, c.text);
        }
    }
};

QTEST_MAIN(TestHelpFolder)
#include "tst_helpfolder.moc"
