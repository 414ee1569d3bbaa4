#include "newfiletexts.h"

namespace {

QStringList htmlStart()
{
    // The empty string between the body tags leaves a blank line where the user's content goes.
    return {QStringLiteral("<!DOCTYPE html>"),
            QStringLiteral("<html>"),
            QStringLiteral("<head>"),
            QStringLiteral("<title></title>"),
            QStringLiteral("</head>"),
            QStringLiteral("<body>"),
            QString(),
            QStringLiteral("</body>"),
            QStringLiteral("</html>")};
}

QString n(int k) { return QString::number(k); }

// Index k in the script's switch selects the k-th name, and table uses the same k for the radio id
// "melodi"+k and for the afspil call, so both must receive the names in the same order.
void head(QStringList &out, MediaList type, const QString &baseAddress, const QStringList &names)
{
    out << QStringLiteral("<!DOCTYPE html>") << QStringLiteral("<html>") << QStringLiteral("<head>");
    switch (type) {
    case MediaList::Film: out << QStringLiteral("<title>Filmliste</title>"); break;
    case MediaList::Music: out << QStringLiteral("<title>Musikliste</title>"); break;
    case MediaList::Pictures: out << QStringLiteral("<title>Billedliste</title>"); break;
    }
    // Names are written relative to this base, which is the folder. htmlText keeps a quote in the
    // address from closing the attribute.
    out << QStringLiteral("<base href=\"") + htmlText(baseAddress) + QStringLiteral("\">") << QString()
        << QStringLiteral("<script>");
    // setProcent is written only for picture lists, because only their size radio buttons call it.
    if (type == MediaList::Pictures)
        out << QStringLiteral("function setProcent(procent){") << QStringLiteral("procent=procent+\"%\";")
            << QStringLiteral("var ele=document.getElementById(\"afspiller\");")
            << QStringLiteral("ele.style.width=procent;") << QStringLiteral("ele.style.height=procent;}") << QString();
    out << QStringLiteral("function afspil(melodiNo,checkid){") << QStringLiteral("var eleSrc;")
        << QStringLiteral("switch(melodiNo){");
    // A name is first made into an address and then escaped for a double-quoted script string:
    // "a#b.mp3" becomes eleSrc="a%23b.mp3".
    for (int k = 0; k < names.size(); ++k)
        out << QStringLiteral("case ") + n(k) + QLatin1Char(':')
            << QStringLiteral("eleSrc=\"") + scriptString(relativeAddress(names.at(k))) + QStringLiteral("\";")
            << QStringLiteral("break;");
    // afspil points the element with id "afspiller" (the video, audio or img) at the chosen
    // source, sets it to autoplay, and checks the radio button whose id was passed in.
    out << QStringLiteral("}") << QStringLiteral("var ele=document.getElementById(\"afspiller\");")
        << QStringLiteral("ele.src=eleSrc;") << QStringLiteral("ele.autoplay=true;")
        << QStringLiteral("document.getElementById(checkid).checked=true;}") << QStringLiteral("</script>")
        << QString();

    out << QStringLiteral("<style type=\"text/css\">")
        << QStringLiteral("*{font-family: Verdana; font-size: 9pt; color #000000;}") << QStringLiteral("caption{")
        << QStringLiteral("color: #0000FF;") << QStringLiteral("margin-bottom: 4px;") << QStringLiteral("}")
        << QStringLiteral("table,th,td{") << QStringLiteral("border: 1px solid #888888;")
        << QStringLiteral("border-collapse:collapse;") << QStringLiteral("}") << QStringLiteral("th{")
        << QStringLiteral("padding-left: 4px;") << QStringLiteral("padding-right: 4px;")
        << QStringLiteral("padding-top: 4px;") << QStringLiteral("padding-bottom: 4px;")
        << QStringLiteral("color: #FFFFFF;") << QStringLiteral("background-color:#228822;")
        << QStringLiteral("text-align: left;") << QStringLiteral("}") << QStringLiteral("td{")
        << QStringLiteral("padding-left: 4px;") << QStringLiteral("padding-right: 4px;")
        << QStringLiteral("padding-top: 2px;") << QStringLiteral("padding-bottom: 2px;") << QStringLiteral("}")
        << QStringLiteral("button::before{")
        << (type == MediaList::Music ? QStringLiteral("content: \"\\266C\" \" \";")
                                     : QStringLiteral("content: \"\\25B6\" \" \";"))
        << QStringLiteral("}") << QStringLiteral("</style>") << QString() << QStringLiteral("</head>");
}

// Rows are numbered from 0. The caption and the button text are inserted without escaping, because
// mediaList passes only its own literals.
void table(QStringList &out, const QString &caption, const QStringList &names, const QString &button)
{
    out << QStringLiteral("<table>") << QStringLiteral("<caption>") + caption + QStringLiteral("</caption>")
        << QStringLiteral("<colgroup>") << QStringLiteral(" <col span=\"1\" style=\"background-color: #DDDDDD;\">")
        << QStringLiteral(" <col span=\"1\" style=\"background-color: #FFFFFF;\">")
        << QStringLiteral(" <col style=\"background-color: #FFFFFF;\">") << QStringLiteral("</colgroup>")
        << QStringLiteral("<tr><th>&nbsp;</th><th>Titel</th><th>&nbsp;</th></tr>");
    for (int k = 0; k < names.size(); ++k) {
        out << QStringLiteral("<tr>")
            << QStringLiteral(" <td><input type=\"radio\" name=\"aktuel\" id=\"melodi") + n(k)
                   + (k == 0 ? QStringLiteral("\" disabled checked></td>") : QStringLiteral("\" disabled></td>"))
            << QStringLiteral(" <td>") + htmlText(names.at(k)) + QStringLiteral("</td>")
            << QStringLiteral(" <td><button onclick=\"afspil(") + n(k) + QStringLiteral(",'melodi") + n(k)
                   + QStringLiteral("')\">") + button + QStringLiteral("</button></td>")
            << QStringLiteral("</tr>");
    }
    out << QStringLiteral("</table>");
}

QString sourceAttribute(const QString &name) { return htmlText(relativeAddress(name)); }

} // namespace

// The extension is compared exactly, so ".HTML" or any unknown extension gives an empty list.
QStringList startContent(const QString &ext)
{
    if (ext == QLatin1String(".html"))
        return htmlStart();
    // An .asp file is the same HTML skeleton preceded by the language and code page directive.
    if (ext == QLatin1String(".asp"))
        return QStringList{QStringLiteral("<%@LANGUAGE=\"VBSCRIPT\" CODEPAGE=\"1252\"%>")} + htmlStart();
    if (ext == QLatin1String(".wsf"))
        return {QStringLiteral("<job id=\"\">"), QStringLiteral("<script language=\"VBScript\">"), QString(),
                QStringLiteral("</script>"), QStringLiteral("</job>")};
    return {};
}

// ok may be null. When it is given, it is set to whether any names were passed.
QStringList mediaList(MediaList type, const QString &baseAddress, const QStringList &names, bool *ok)
{
    QStringList out;
    head(out, type, baseAddress, names);
    if (ok)
        *ok = !names.isEmpty();
    // With no names, only the head comes back: there is no body and no closing tags.
    if (names.isEmpty())
        return out;
    const QString button = type == MediaList::Pictures ? QStringLiteral("Vis") : QStringLiteral("Afspil");
    switch (type) {
    // The flex body places the video and the table side by side and wraps them when the window is
    // narrow.
    case MediaList::Film:
        out << QStringLiteral("<body style=\"display: flex; flex-wrap: wrap;\">") << QString()
            << QStringLiteral("<div>") << QStringLiteral("<video controls id=\"afspiller\" style=\"width: auto;\">")
            << QStringLiteral("<source src=\"") + sourceAttribute(names.first()) + QStringLiteral("\">")
            << QStringLiteral("</video>") << QStringLiteral("</div>") << QString()
            << QStringLiteral("<div style=\"margin: 16px 0px 0px 16px;\">");
        table(out, QStringLiteral("Filmliste"), names, button);
        out << QStringLiteral("</div>");
        break;
    case MediaList::Music:
        out << QStringLiteral("<body>") << QString()
            << QStringLiteral("<audio controls id=\"afspiller\" style=\"width: auto;\">")
            << QStringLiteral("<source src=\"") + sourceAttribute(names.first()) + QStringLiteral("\">")
            << QStringLiteral("</audio><br>") << QString();
        table(out, QStringLiteral("Musikliste"), names, button);
        break;
    case MediaList::Pictures: {
        out << QStringLiteral("<body style=\"display: flex; flex-wrap: wrap;\">") << QString()
            << QStringLiteral("<div>") << QStringLiteral("<table>")
            << QStringLiteral("<caption>Billedstørrelse</caption>") << QStringLiteral("<tr>")
            << QStringLiteral(
                   "<td><input type=\"radio\" name=\"bredde\" checked=\"true\" onclick=\"setProcent(100)\">100%</td>");
        // 100% comes first and then 90 down to 10 in steps of 10. The row break before 50 gives
        // two rows: 100–60 and 50–10.
        for (int p = 90; p >= 10; p -= 10) {
            if (p == 50)
                out << QStringLiteral("</tr>") << QStringLiteral("<tr>");
            out << QStringLiteral("<td><input type=\"radio\" name=\"bredde\" onclick=\"setProcent(") + n(p)
                       + QStringLiteral(")\">") + n(p) + QStringLiteral("%</td>");
        }
        out << QStringLiteral("</tr>") << QStringLiteral("</table><br>") << QString();
        table(out, QStringLiteral("Billedliste"), names, button);
        // The picture comes after the table's div, so in the wrapping flex body it sits to the
        // right of the table or below it.
        out << QStringLiteral("</div>") << QString()
            << QStringLiteral("<img id=\"afspiller\" style=\"margin: 16px 0px 0px 16px;\" src=\"")
                   + sourceAttribute(names.first()) + QStringLiteral("\">");
        break;
    }
    }
    out << QString() << QStringLiteral("</body>") << QStringLiteral("</html>");
    return out;
}

// The five escaped characters let text stand both as element content and inside a single- or
// double-quoted attribute: Tom & "Jerry" becomes Tom &amp; &quot;Jerry&quot;.
QString htmlText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        case '\'': out += QStringLiteral("&#39;"); break;
        default: out += c;
        }
    }
    return out;
}

// Works character by character, so an existing "%" becomes "%25" and is never escaped twice. "#"
// and "?" would otherwise start a fragment or a query when the name is resolved against the base.
// Spaces and all other characters are left unchanged.
QString relativeAddress(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (QChar c : name) {
        switch (c.unicode()) {
        case '%': out += QStringLiteral("%25"); break;
        case '#': out += QStringLiteral("%23"); break;
        case '?': out += QStringLiteral("%3F"); break;
        default: out += c;
        }
    }
    return out;
}

// Escapes text for a single- or double-quoted script string inside a script element. Writing < and
// > as \x3C and \x3E keeps "</script>" out of the page. U+2028 and U+2029 are escaped because
// older script engines treat them as line ends.
QString scriptString(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '"': out += QStringLiteral("\\\""); break;
        case '\'': out += QStringLiteral("\\'"); break;
        case '<': out += QStringLiteral("\\x3C"); break;
        case '>': out += QStringLiteral("\\x3E"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case 0x2028: out += QStringLiteral("\\u2028"); break;
        case 0x2029: out += QStringLiteral("\\u2029"); break;
        default: out += c;
        }
    }
    return out;
}

QByteArray utf8WithBom(const QStringList &lines)
{
    // Starts with the UTF-8 byte order mark. Every line, the last one included, ends with CRLF.
    QByteArray out("\xEF\xBB\xBF");
    for (const QString &line : lines) {
        out += line.toUtf8();
        out += "\r\n";
    }
    return out;
}

QString fileAddress(const QByteArray &hostFolder)
{
    static const char hex[] = "0123456789ABCDEF";
    QString out = QStringLiteral("file://");
    for (const char c : hostFolder) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '-' || b == '.'
            || b == '_' || b == '~' || b == '/') {
            out += QLatin1Char(char(b));
        } else {
            out += QLatin1Char('%');
            out += QLatin1Char(hex[b >> 4]);
            out += QLatin1Char(hex[b & 15]);
        }
    }
    // Without the trailing "/", a base address would resolve relative names against the folder's
    // parent.
    if (!out.endsWith(QLatin1Char('/')))
        out += QLatin1Char('/');
    return out;
}
