/*
 * Turns raw fuzz input into what the targets check: plain bytes, the lines of a decoded list file,
 * or values split at undecodable bytes. throughFile sends lines through the list encoder and
 * decoder. One test environment, created on the first setUpDrives, lasts for the whole process.
 * Input files go under its C: folder once it exists, and before that into a scratch folder. fail
 * prints the broken check and aborts.
 */
#include "fuzzsupport.h"

#include "platform/files.h"
#include "platform/textfile.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace fuzz {

QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

QStringList lines(const uint8_t *data, size_t size) { return platform::decodeTextList(bytes(data, size)).lines; }

QStringList values(const uint8_t *data, size_t size)
{
    // Invalid UTF-8 decodes to U+FFFD, so splitting on it cuts a value at each undecodable byte;
    // input with no such byte gives one value, and empty input gives one empty value.
    return QString::fromUtf8(bytes(data, size)).split(QChar::ReplacementCharacter);
}

QStringList throughFile(const QStringList &lines)
{
    return platform::decodeTextList(platform::encodeTextList({lines})).lines;
}

void fail(const char *what, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
    std::abort();
}

namespace {

TestEnv *env = nullptr;

const QString &scratchFolder()
{
    static QTemporaryDir dir;
    // The static QTemporaryDir keeps the folder until the process exits, so each run writes into
    // the same place.
    static const QString path = dir.path();
    return path;
}

} // namespace

QString setUpDrives()
{
    if (!env)
        env = new TestEnv; // lives as long as the process
    QDir().mkpath(env->root() + QStringLiteral("/C/fuzz"));
    return env->root() + QStringLiteral("/C");
}

QString hostFileWith(const QByteArray &content, const QString &name)
{
    // The folder is chosen on each call, so a call made after setUpDrives writes under C:\fuzz
    // even if earlier calls used the scratch folder.
    const QString path = (env ? setUpDrives() + QStringLiteral("/fuzz") : scratchFolder()) + QLatin1Char('/') + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(content) != content.size())
        fail("the input file could not be written", __FILE__, __LINE__);
    return path;
}

QString winFileWith(const QByteArray &content, const QString &name)
{
    setUpDrives();
    hostFileWith(content, name);
    return QStringLiteral("C:\\fuzz\\") + name;
}

} // namespace fuzz
