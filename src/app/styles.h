#pragma once
// The visual styles the program offers by name.
#include <QStringList>

QStringList visualStyleNames();
// Applies a style by name; false for an unknown name.
bool applyVisualStyle(const QString &name);
QString currentVisualStyle();
