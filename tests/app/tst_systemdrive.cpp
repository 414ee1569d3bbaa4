// A C: placed on a disk that is not mounted: the program says which folder is missing and
// writes nothing, neither on the disk below nor in its own settings. Only the default C:
// is made at start.
#include "app/startup.h"
#include "platform/environment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace platform;

namespace {

// Every file and folder below dir, for comparing before and after.
QStringList everything(const QString &dir)
{
    QStringList out;
    // Hidden and system entries are included so that even a dot file written by the program shows
    // up in the comparison.
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    // Sorting makes two listings equal regardless of the iterator's order.
    out.sort();
    return out;
}

} // namespace

// Each test gets an emptied m_dir, with the XDG config and data homes pointed inside it, so
// drives.ini and drive_c are looked for there.
class TestSystemDrive : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // Runs before each test, so a drive_c or drives.ini made by one test cannot be seen by the
    // next.
    void init()
    {
        QVERIFY(m_dir.isValid());
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path() + "/config"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.path() + "/data"));
    }

    void configuredCThatIsMissingWritesNothing()
    {
        // This folder is never created; it plays the unmounted disk.
        const QString usb = m_dir.path() + "/media/usb/vedrolin";
        QDir().mkpath(m_dir.path() + "/config/vedrolin");
        QFile ini(m_dir.path() + "/config/vedrolin/drives.ini");
        const QByteArray text = "[C]\ntype=fixed\npath=" + QFile::encodeName(usb) + "\n";
        QVERIFY(ini.open(QIODevice::WriteOnly) && ini.write(text) == text.size());
        ini.close();
        // Snapshot taken after the ini is written, so any later change means the program wrote
        // something.
        const QStringList before = everything(m_dir.path());

        const Environment env = systemEnvironment();
        // missingDriveFolder returns the configured host root of C: because it does not exist.
        QCOMPARE(missingDriveFolder(env.drives, 'C'), QFile::encodeName(usb));
        QCOMPARE(systemDriveProblem(env, drivesIniPath()),
                 "Drev C: er ikke klar.\n\nMappen " + usb + " findes ikke. Den er drev C: i " + m_dir.path()
                     + "/config/vedrolin/drives.ini.\n\nTilslut disken med mappen, eller ret filen, og start "
                       "Vedrolin igen.");
        // No folder was made under the missing path nor anywhere else, and the next lines show the
        // ini's bytes are unchanged.
        QCOMPARE(everything(m_dir.path()), before);
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QCOMPARE(ini.readAll(), text);
    }

    // Without a drives.ini, C: defaults to data/vedrolin/drive_c under XDG_DATA_HOME, which is
    // created at start.
    void defaultCIsMade()
    {
        const Environment env = systemEnvironment();
        const QByteArray c = QFile::encodeName(m_dir.path() + "/data/vedrolin/drive_c");
        QCOMPARE(env.drives.find('C')->hostRoot, c);
        QVERIFY(QFileInfo(QFile::decodeName(c)).isDir());
        QVERIFY(missingDriveFolder(env.drives, 'C').isEmpty());
        QCOMPARE(systemDriveProblem(env, drivesIniPath()), QString());
        // Starting with the default also writes drives.ini.
        QVERIFY(QFile::exists(m_dir.path() + "/config/vedrolin/drives.ini"));
    }
};

QTEST_GUILESS_MAIN(TestSystemDrive)
#include "tst_systemdrive.moc"
