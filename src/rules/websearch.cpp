#include "websearch.h"

namespace {

QUrl withSearch(const char *base, const char *key, const QString &value)
{
    QUrl url(QString::fromLatin1(base));
    // Blanks, "&" and "=" are percent-encoded so the text stays one value, and StrictMode keeps
    // that encoding as given.
    url.setQuery(QString::fromLatin1(key) + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value)),
                 QUrl::StrictMode);
    return url;
}

} // namespace

QString makerDomain() { return QStringLiteral("tarnivo.dk"); }

QUrl searchUrl(WebSearch kind, const QString &text)
{
    // Blank text gives an empty QUrl.
    if (text.trimmed().isEmpty())
        return {};
    switch (kind) {
    case WebSearch::YouTube: return withSearch("https://www.youtube.com/results", "search_query", text);
    case WebSearch::Tarnivo:
        // The domain and ": " go in front of the text in the Google query.
        return withSearch("https://www.google.com/search", "q", makerDomain() + QStringLiteral(": ") + text);
    case WebSearch::Google: return withSearch("https://www.google.com/search", "q", text);
    }
    return {};
}

QUrl downloadUrl(const QString &path)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QStringLiteral("www.") + makerDomain());
    url.setPath(path);
    return url;
}
