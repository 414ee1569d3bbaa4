/*
 * Tries each non-null name in order against the icon theme; failing all, returns the style's
 * standard icon.
 */
#include "themeicon.h"

#include <QApplication>

QIcon themeIcon(std::initializer_list<const char *> names, QStyle::StandardPixmap fallback)
{
    for (const char *n : names)
        if (n && QIcon::hasThemeIcon(QString::fromLatin1(n)))
            return QIcon::fromTheme(QString::fromLatin1(n));
    return QApplication::style()->standardIcon(fallback);
}
