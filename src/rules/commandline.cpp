/*
 * Turns the program's arguments into explorers to open. rawPathArguments takes the path arguments
 * from argv as raw bytes. openTargets then runs each argument through argumentHostPath (a file URL
 * or a path, made absolute from workDir and cleaned), then windowsPathOf, then the platform's
 * existence checks, and keeps the caller's order. Bytes are kept until the Windows path is made,
 * so a name that is not UTF-8 reaches the drive mapping unchanged. setupCommandLine only declares
 * the options and parses nothing.
 */
#include "commandline.h"

#include "platform/files.h"
#include "platform/pathmap.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUrl>

void setupCommandLine(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral("Vedrolin – filhåndtering"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("stier"),
                                 QStringLiteral("Mapper eller filer, der åbnes i en ny stifinder."),
                                 QStringLiteral("[sti...]"));
}

// Collapses "." and ".." and doubled slashes on bytes, so names that are not UTF-8 survive.
static QByteArray cleanHostPath(const QByteArray &path)
{
    // Rebuilt from the non-empty segments: "/a/./b//../c" keeps a and c and gives "/a/c". A ".."
    // at the root is dropped, so "/../x" gives "/x", and an empty path gives "/".
    QList<QByteArray> parts;
    for (const QByteArray &part : path.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..") {
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts.append(part);
    }
    return '/' + parts.join('/');
}

QByteArray argumentHostPath(const QString &argument, const QByteArray &workDir)
{
    return argumentHostPath(QFile::encodeName(argument), workDir);
}

QByteArray argumentHostPath(const QByteArray &argument, const QByteArray &workDir)
{
    QByteArray path;
    // Any argument holding "://" is read as a URL. A URL that does not parse, or one of another
    // scheme, gives an empty path, which openTargets reports as missing.
    if (argument.contains("://")) {
        const QUrl url = QUrl::fromEncoded(argument);
        if (!url.isValid() || !url.isLocalFile())
            return {};
        // Percent-decoded bytes, not a QString, so a non-UTF-8 name stays as it is.
        path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    } else {
        path = argument;
    }
    if (path.isEmpty())
        return {};
    // A relative path is joined to workDir before cleaning: workDir "/home/u" and "docs/../x" give
    // "/home/u/x".
    if (!path.startsWith('/'))
        path = workDir + '/' + path;
    return cleanHostPath(path);
}

QString windowsPathOf(const QByteArray &hostPath)
{
    QString win = platform::toWindows(hostPath);
    if (!win.isEmpty())
        return win;
    // When no drive maps the path, "/srv/a" becomes "Z:\srv\a".
    QString rest = QFile::decodeName(hostPath);
    rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (!rest.startsWith(QLatin1Char('\\')))
        rest.prepend(QLatin1Char('\\'));
    return QStringLiteral("Z:") + rest;
}

QList<QByteArray> rawPathArguments(int argc, char *const argv[])
{
    // The program's options take no values, so every argument that is not an option is a
    // path; after "--" all are.
    QList<QByteArray> out;
    bool onlyPaths = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        // Only the first "--" is dropped; any later ones are paths. A lone "-" is a path, and
        // argv[0] is skipped: "-v a -- -x" gives "a" and "-x".
        if (!onlyPaths && arg == "--")
            onlyPaths = true;
        else if (onlyPaths || arg == "-" || !arg.startsWith('-'))
            out.append(arg);
    }
    return out;
}

QList<OpenTarget> openTargets(const QStringList &arguments, const QByteArray &workDir, QStringList *problems)
{
    QList<QByteArray> bytes;
    for (const QString &argument : arguments)
        bytes.append(QFile::encodeName(argument));
    return openTargets(bytes, workDir, problems);
}

QList<OpenTarget> openTargets(const QList<QByteArray> &arguments, const QByteArray &workDir, QStringList *problems)
{
    QList<OpenTarget> out;
    for (const QByteArray &argument : arguments) {
        const QByteArray host = argumentHostPath(argument, workDir);
        const QString win = host.isEmpty() ? QString() : windowsPathOf(host);
        if (!win.isEmpty() && platform::folderExists(win)) {
            out.append({win, {}});
        } else if (!win.isEmpty() && platform::fileExists(win)) {
            // A file opens its folder with the file selected: "C:\d\x.txt" splits at the last
            // backslash into "C:\d" and "x.txt".
            const qsizetype cut = win.lastIndexOf(QLatin1Char('\\'));
            QString folder = win.left(cut);
            if (folder.size() == 2) // "C:" is the current folder of C:, the root is meant
                folder += QLatin1Char('\\');
            out.append({folder, win.mid(cut + 1)});
        } else if (problems) {
            // With a null problems list a missing argument is dropped silently. The message shows
            // the argument as given, not the resolved path.
            problems->append(QStringLiteral("Findes ikke: %1").arg(QFile::decodeName(argument)));
        }
    }
    return out;
}
