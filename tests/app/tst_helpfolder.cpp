// The help pages of the installation: every page the program asks for exists, every page
// is well-formed and has content, every link inside the help resolves, and every page can
// be reached from the topic tree.
#include "app/infoknapper.h"
#include "engine/strukturfil.h"
#include "platform/textfile.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QUrl>
#include <QXmlStreamReader>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

QString helpFolder() { return QFile::decodeName(TestEnv::sourceProgramDir()) + u"/Stifinder/tekstfiler/"_s; }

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
        QStringList asked;
        for (const InfoKnap &k : kInfoKnapper)
            asked << QString::fromUtf8(k.page);
        for (int left = 0; left < 5; ++left) {
            for (int option = 0; option < 3; ++option)
                asked << venstreInfoSide(left, option).page;
        }
        // The tool windows' and dialogs' own information buttons.
        asked << u"Søg.html"_s << u"Kalender.html"_s << u"Billeder.html"_s << u"Genveje.html"_s << u"Opret.html"_s
              << u"Applets.html"_s << u"WMI.html"_s << u"Indfør.html"_s << u"Klipbord.html"_s
              << u"Fil egenskaber.html"_s << u"Drev egenskaber.html"_s << u"Mappe egenskaber.html"_s
              << u"Papirkurv.html"_s;
        for (const QString &line : linesOf(helpFolder() + u"../data.txt"_s))
            asked << laesDataLinje(line).key + u".html"_s;
        asked.removeDuplicates();
        QVERIFY(asked.size() >= 30);
        for (const QString &page : asked)
            QVERIFY2(QFile::exists(helpFolder() + page), qPrintable(page));
    }

    void theTopicTreeFilesMatchAndReachEveryPage()
    {
        const QStringList struktur = linesOf(helpFolder() + u"../struktur.txt"_s);
        const QStringList data = linesOf(helpFolder() + u"../data.txt"_s);
        QCOMPARE(laesStrukturLinjer(struktur).size(), data.size());
        QSet<QString> keys;
        for (const QString &line : data) {
            const DataLinje d = laesDataLinje(line);
            QVERIFY2(d.ok && !d.key.isEmpty(), qPrintable(line));
            keys << d.key;
        }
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
            QVERIFY2(bytes.contains("<meta charset=\"utf-8\""), qPrintable(page));
            // The browser reads a style sheet only when its type is given.
            QVERIFY2(bytes.contains("<link rel=\"stylesheet\" type=\"text/css\" href=\"vedrolin.css\""),
                     qPrintable(page));
            QXmlStreamReader xml(bytes);
            QString title, text;
            QStringList targets;
            bool inTitle = false, inBody = false;
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement()) {
                    const QString tag = xml.name().toString();
                    inTitle = tag == u"title"_s;
                    inBody = inBody || tag == u"body"_s;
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
            QVERIFY2(text.simplified().size() > 200, qPrintable(page));
            for (const QString &target : targets) {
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
};

QTEST_MAIN(TestHelpFolder)
#include "tst_helpfolder.moc"
