#pragma once
// What the fuzz targets share: the input as bytes or as the lines of a list file, a file
// holding it for readers that only read files, and the test drive table for readers that
// go through Windows paths.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace fuzz {

QByteArray bytes(const uint8_t *data, size_t size);
// The input read as a list file (any encoding the list reader takes).
QStringList lines(const uint8_t *data, size_t size);
// The input as values a user might type or paste: decoded as UTF-8 and cut at every byte
// that is not, so that values hold any character, line breaks and NULs included.
QStringList values(const uint8_t *data, size_t size);
// Lines as they come back from a list file: encoded, then decoded.
QStringList throughFile(const QStringList &lines);

// Installs the test environment (drives C: and D: over a temporary folder) once per process
// and returns C:'s host folder.
QString setUpDrives();
// Writes the input to one file, the same for every run of the process, and returns its
// host path; its Windows path when setUpDrives was called, as "C:\fuzz\<name>".
QString hostFileWith(const QByteArray &content, const QString &name = QStringLiteral("input.txt"));
QString winFileWith(const QByteArray &content, const QString &name = QStringLiteral("input.txt"));

} // namespace fuzz

// libFuzzer stops at the first failed check; a failed invariant is reported like a crash.
#define FUZZ_CHECK(cond)                                                                                               \
    do {                                                                                                               \
        if (!(cond))                                                                                                   \
            fuzz::fail(#cond, __FILE__, __LINE__);                                                                     \
    } while (0)

namespace fuzz {
[[noreturn]] void fail(const char *what, const char *file, int line);
}
