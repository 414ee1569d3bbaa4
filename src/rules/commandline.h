#pragma once
// The program's command line: help, version, and the folders or files to open.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QCommandLineParser;

// What one argument opens: a folder, and in it the file to select (empty for a folder).
struct OpenTarget
{
    QString folder;
    QString file;
    bool operator==(const OpenTarget &) const = default;
};

// Adds --help, --version and the paths argument to the parser.
void setupCommandLine(QCommandLineParser &parser);

// The host path an argument names: a file:// URL or a host path, relative ones taken from
// workDir. Empty for a URL of another scheme.
QByteArray argumentHostPath(const QByteArray &argument, const QByteArray &workDir);
QByteArray argumentHostPath(const QString &argument, const QByteArray &workDir);

// The path arguments as the program was given them, bytes and all: Qt's decoded arguments
// would turn a name that is not UTF-8 into another name.
QList<QByteArray> rawPathArguments(int argc, char *const argv[]);

// The Windows path of a host path; one outside every drive is found on Z:.
QString windowsPathOf(const QByteArray &hostPath);

// The explorers the arguments open, in order. An argument that names nothing is left out
// and described in problems.
QList<OpenTarget> openTargets(const QList<QByteArray> &arguments, const QByteArray &workDir, QStringList *problems);
QList<OpenTarget> openTargets(const QStringList &arguments, const QByteArray &workDir, QStringList *problems);
