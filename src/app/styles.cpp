/*
 * Holds a fixed table of named looks and turns one of them into an application-wide palette, a
 * style sheet of accent colours and, for breeze icon themes, a light or dark icon set.
 * applyVisualStyle looks the name up, switches to the Fusion style if needed, sets the palette and
 * the sheet, and records the name for currentVisualStyle. visualStyleNames lists the table in its
 * own order.
 */
#include "styles.h"

#include <QApplication>
#include <QIcon>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace {

// One named look: a palette and the accents of the style sheet.
struct StyleDef
{
    // Exact, case-sensitive key used by find and listed by visualStyleNames.
    const char *name;
    const char *window; // window and panel background
    const char *base;   // text fields and trees
    const char *alt;    // alternate rows, inactive tabs
    // Also used in the style sheet as the status bar background and as the border colour of tabs,
    // panes and group boxes.
    const char *button;
    // Shared by window text, text, button text and tooltip text; lightened, it also gives the
    // placeholder colour.
    const char *text;
    const char *highlight;
    const char *highlightText;
    const char *accent; // headings, status bar, selected tab edge
    const char *accentText;
};

// Colours are hex strings read by QColor. A window colour whose value is below 128 marks a dark
// look, which changes the disabled text colour and the breeze icon set.
constexpr StyleDef kStyles[] = {
    {"Aqua Light Slate", "#e9eef2", "#ffffff", "#f3f6f8", "#dde5eb", "#1e2a33", "#4b9cc9", "#ffffff", "#5f7d91",
     "#ffffff"},
    {"Diamond", "#f4f5f7", "#ffffff", "#eceff3", "#e4e7ec", "#20242a", "#6c8ebf", "#ffffff", "#9aa7b8", "#14181d"},
    {"Iceberg Classico", "#e3edf3", "#fbfdfe", "#edf3f7", "#d2e1ea", "#18303f", "#2f7fb0", "#ffffff", "#24577a",
     "#ffffff"},
    {"Jet", "#24272b", "#1b1d20", "#2d3136", "#33373d", "#e6e6e6", "#3d7bd9", "#ffffff", "#121416", "#cfd6de"},
    {"Lavender Classico", "#eeeaf4", "#fdfcff", "#f4f1f8", "#e2dcec", "#2b2436", "#8a6fbf", "#ffffff", "#6a5494",
     "#ffffff"},
    {"Sky", "#e8f1fa", "#ffffff", "#f1f6fc", "#d8e7f6", "#14273a", "#3a7bc8", "#ffffff", "#2f6db3", "#ffffff"},
    {"Slate Classico", "#dfe2e6", "#f7f8f9", "#e9ecef", "#cfd4da", "#1f252b", "#56687a", "#ffffff", "#3e4b58",
     "#ffffff"},
    {"Smokey Quartz Kamri", "#3a3534", "#2e2a29", "#443e3c", "#4a4341", "#eee6e2", "#b0826a", "#1b1716", "#2a2625",
     "#e9d9cf"},
};

// Empty until applyVisualStyle first succeeds; a call with an unknown name leaves it unchanged.
QString g_current;

// Linear search by exact name. Null for an unknown name, so applyVisualStyle fails without
// touching the application.
const StyleDef *find(const QString &name)
{
    for (const StyleDef &s : kStyles) {
        if (name == QLatin1String(s.name))
            return &s;
    }
    return nullptr;
}

QString styleSheetFor(const StyleDef &s)
{
    // Placeholders map as follows: %1 accent, %2 accentText, %3 and %5 button, %4 alt, %6 base, %7
    // highlight, %8 highlightText. %1 and %5 recur, and each occurrence takes the same colour.
    return QStringLiteral("QLabel#panelHeading { background: %1; color: %2; font-weight: bold; padding: 4px 6px; }"
                          "QStatusBar { background: %3; border-top: 1px solid %1; }"
                          "QStatusBar QLabel { padding: 0 4px; }"
                          "QTabBar::tab { background: %4; border: 1px solid %5; padding: 4px 10px; }"
                          "QTabBar::tab:selected { background: %6; border-bottom: 2px solid %1; }"
                          "QTabWidget::pane { border: 1px solid %5; }"
                          "QGroupBox { border: 1px solid %5; border-radius: 3px; margin-top: 1.2em; padding-top: 4px; }"
                          "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; color: %1; }"
                          "QToolButton { padding: 3px; }"
                          "QTreeView, QListView, QLineEdit, QPlainTextEdit { selection-background-color: %7; "
                          "selection-color: %8; }")
        .arg(QLatin1String(s.accent), QLatin1String(s.accentText), QLatin1String(s.button), QLatin1String(s.alt),
             QLatin1String(s.button), QLatin1String(s.base), QLatin1String(s.highlight),
             QLatin1String(s.highlightText));
}

QPalette paletteFor(const StyleDef &s)
{
    const QColor text(QLatin1String(s.text));
    QPalette p;
    p.setColor(QPalette::Window, QColor(QLatin1String(s.window)));
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, QColor(QLatin1String(s.base)));
    p.setColor(QPalette::AlternateBase, QColor(QLatin1String(s.alt)));
    p.setColor(QPalette::ToolTipBase, QColor(QLatin1String(s.base)));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, text.lighter(150));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(QLatin1String(s.button)));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(QLatin1String(s.highlight)));
    p.setColor(QPalette::HighlightedText, QColor(QLatin1String(s.highlightText)));
    p.setColor(QPalette::Link, QColor(QLatin1String(s.highlight)));
    // For example, Jet's window #24272b has value 43, below 128, so its light text is darkened by
    // 180. A light window such as Sky's instead lightens its dark text by 220.
    const QColor disabled = QColor(QLatin1String(s.window)).value() < 128 ? text.darker(180) : text.lighter(220);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    return p;
}

} // namespace

// Names in the table's order.
QStringList visualStyleNames()
{
    QStringList names;
    for (const StyleDef &s : kStyles)
        names << QString::fromLatin1(s.name);
    return names;
}

bool applyVisualStyle(const QString &name)
{
    const StyleDef *s = find(name);
    if (!s)
        return false;
    // Without a QApplication, only the name is recorded.
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        // Fusion is set only when another style is active, so repeated calls do not create it
        // again; the palette and sheet then apply on top of it.
        if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
            QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(paletteFor(*s));
        app->setStyleSheet(styleSheetFor(*s));
        // Dark looks need the light-on-dark icons; only a theme the program chose is switched.
        const QString theme = QIcon::themeName();
        // A theme whose name does not start with breeze is left alone. The same below-128 test
        // that paletteFor uses picks breeze-dark.
        if (theme.startsWith(QLatin1String("breeze")))
            QIcon::setThemeName(QColor(QLatin1String(s->window)).value() < 128 ? QStringLiteral("breeze-dark")
                                                                               : QStringLiteral("breeze"));
    }
    g_current = name;
    return true;
}

QString currentVisualStyle() { return g_current; }
