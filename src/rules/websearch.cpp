#include "websearch.h"

namespace {

QUrl medSoegning(const char *base, const char *key, const QString &value)
{
    QUrl url(QString::fromLatin1(base));
    url.setQuery(QString::fromLatin1(key) + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value)),
                 QUrl::StrictMode);
    return url;
}

} // namespace

QString makerDomaene() { return QStringLiteral("tarnivo.dk"); }

QUrl soegeUrl(WebSoegning kind, const QString &tekst)
{
    if (tekst.trimmed().isEmpty())
        return {};
    switch (kind) {
    case WebSoegning::YouTube: return medSoegning("https://www.youtube.com/results", "search_query", tekst);
    case WebSoegning::Tarnivo:
        return medSoegning("https://www.google.com/search", "q", makerDomaene() + QStringLiteral(": ") + tekst);
    case WebSoegning::Google: return medSoegning("https://www.google.com/search", "q", tekst);
    }
    return {};
}

QUrl downloadUrl(const QString &path)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QStringLiteral("www.") + makerDomaene());
    url.setPath(path);
    return url;
}
