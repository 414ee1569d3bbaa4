#pragma once
// Addresses of the web-search box and the download links. The search text is put into the
// query percent-encoded, so that "&", "#", "?", "+" and blanks stay part of the text and
// cannot change the address.
#include <QString>
#include <QUrl>

enum class WebSearch
{
    YouTube,
    Tarnivo,
    Google
};

// The search address; an empty URL for a text that is empty or only blanks.
QUrl searchUrl(WebSearch kind, const QString &text);
// The maker's page at path ("/gruppe3_2.asp") over https.
QUrl downloadUrl(const QString &path);
// The maker's web domain, used in the site search.
QString makerDomain();
