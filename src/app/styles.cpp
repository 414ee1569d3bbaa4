#include "styles.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace {
QString g_current;
}

QStringList visualStyleNames()
{
    return {QStringLiteral("Aqua Light Slate"), QStringLiteral("Diamond"),
            QStringLiteral("Iceberg Classico"), QStringLiteral("Jet"),
            QStringLiteral("Lavender Classico"), QStringLiteral("Sky"),
            QStringLiteral("Slate Classico"), QStringLiteral("Smokey Quartz Kamri")};
}

bool applyVisualStyle(const QString &name)
{
    if (!visualStyleNames().contains(name))
        return false;
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // A light blue sky palette until every style has its own look.
    QPalette p = QApplication::style()->standardPalette();
    p.setColor(QPalette::Window, QColor(0xE8, 0xF1, 0xFA));
    p.setColor(QPalette::Button, QColor(0xDC, 0xEA, 0xF7));
    p.setColor(QPalette::Highlight, QColor(0x3A, 0x7B, 0xC8));
    QApplication::setPalette(p);
    g_current = name;
    return true;
}

QString currentVisualStyle() { return g_current; }
