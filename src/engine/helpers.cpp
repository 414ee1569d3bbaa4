/*
 * Turns paths and byte counts into the short texts the engine and the windows show, and passes
 * drive questions to the platform layer once empty input has been turned away. Every size text
 * uses the default QLocale, so its decimal and group separators follow the user's settings.
 */
#include "helpers.h"

#include "platform/drives.h"

#include <QLocale>

QString getLastDirectory(const QString &aDirectory)
{
    // A root such as "C:\" (three characters or fewer) yields its first two characters, "C:";
    // longer paths give everything after the last backslash.
    if (aDirectory.size() <= 3)
        return aDirectory.left(2);
    return aDirectory.mid(aDirectory.lastIndexOf(QLatin1Char('\\')) + 1);
}

QString MedSkilletegn(const QString &path)
{
    if (path.endsWith(QLatin1Char('\\')) || path.endsWith(QLatin1Char('/')))
        return path;
    return path + QLatin1Char('\\');
}

int getDrevType(const QString &root)
{
    if (root.isEmpty())
        return 0;
    return int(platform::driveType(root));
}

QString getVolumeNavn(const QString &letter)
{
    if (letter.isEmpty())
        return {};
    return platform::volumeLabel(letter.at(0));
}

namespace {

QString number(double value, int decimals) { return QLocale().toString(value, 'f', decimals); }

QString powerOf1024(qint64 bytes)
{
    constexpr double k = 1024.0;
    const double b = double(bytes);
    // The units step by powers of 1024: 1536 bytes is at least 1024 and under 1024², so it reads
    // 1536 / 1024 = 1.50 KB.
    if (b >= k * k * k * k)
        return number(b / (k * k * k * k), 2) + QStringLiteral(" TB");
    if (b >= k * k * k)
        return number(b / (k * k * k), 2) + QStringLiteral(" GB");
    if (b >= k * k)
        return number(b / (k * k), 2) + QStringLiteral(" MB");
    if (b >= k)
        return number(b / k, 2) + QStringLiteral(" KB");
    return QLocale().toString(bytes) + QStringLiteral(" bytes");
}

} // namespace

QString SizeTekst(qint64 bytes)
{
    return powerOf1024(bytes) + QStringLiteral(" (") + QLocale().toString(bytes) + QStringLiteral(" bytes)");
}

QString SizeKort(qint64 bytes) { return powerOf1024(bytes); }

QString SizeCifre(qint64 bytes)
{
    // The unit follows the count of decimal digits, not the size: 1000 has four digits and gives
    // 1000 / 1024 = 0.98 KB. A negative count is measured by its absolute value.
    const int digits = int(QString::number(bytes < 0 ? -bytes : bytes).size());
    const double b = double(bytes);
    if (digits >= 10)
        return number(b / (1024.0 * 1024.0 * 1024.0), 2) + QStringLiteral(" GB");
    if (digits >= 7)
        return number(b / (1024.0 * 1024.0), 2) + QStringLiteral(" MB");
    if (digits >= 4)
        return number(b / 1024.0, 2) + QStringLiteral(" KB");
    return QLocale().toString(bytes) + QStringLiteral(" bytes");
}
