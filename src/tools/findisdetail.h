#pragma once
// Small helpers the parts of the "Find tekst" box share.
#include <QPushButton>
#include <QString>

inline QString S(const char *utf8) { return QString::fromUtf8(utf8); }

inline QPushButton *hintedButton(const char *caption, const char *hint, QWidget *parent)
{
    auto *b = new QPushButton(S(caption), parent);
    b->setStatusTip(S(hint));
    b->setToolTip(S(hint));
    return b;
}
