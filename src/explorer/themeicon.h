#pragma once
#include <QIcon>
#include <QStyle>

#include <initializer_list>

// The first of the names that the icon theme has, else the style's own picture.
QIcon themeIcon(std::initializer_list<const char *> names, QStyle::StandardPixmap fallback = QStyle::SP_FileIcon);
