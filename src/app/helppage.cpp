/*
 * Builds the help page: an expand and a collapse button above a TStruktur tree, with a label
 * giving its number of elements below. The tree's nodeActivated signal is passed on as
 * topicActivated. hentStruktur points the tree at the folder and files below one directory and
 * loads it.
 */
#include "helppage.h"

#include "trees/Struktur.h"

#include <QBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

HelpPage::HelpPage(QWidget *parent) : QWidget(parent)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    auto *bar = new QHBoxLayout;
    // Makes an auto-raised tool button with a theme icon and a style icon as fallback, using its
    // caption also as tooltip and status tip.
    auto knap = [this, bar](const char *icon, QStyle::StandardPixmap fallback, const char *caption) {
        auto *b = new QToolButton(this);
        b->setIcon(QIcon::fromTheme(QString::fromLatin1(icon), style()->standardIcon(fallback)));
        b->setText(QString::fromUtf8(caption));
        b->setToolTip(b->text());
        b->setStatusTip(b->text());
        b->setAutoRaise(true);
        bar->addWidget(b);
        return b;
    };
    expandButton = knap("expand-all", QStyle::SP_ArrowDown, "Udfold struktur");
    collapseButton = knap("collapse-all", QStyle::SP_ArrowUp, "Sammenfold struktur");
    bar->addStretch();
    l->addLayout(bar);
    Struktur = new TStruktur(this);
    Struktur->setObjectName(QStringLiteral("Struktur"));
    Struktur->setDataOn(true);
    Struktur->setModified(false);
    Struktur->setFlytmode(TStruktur::Flytmode::Add);
    // The selection stays visible when the focus moves on.
    QPalette p = Struktur->palette();
    p.setBrush(QPalette::Inactive, QPalette::Highlight, p.brush(QPalette::Active, QPalette::Highlight));
    p.setBrush(QPalette::Inactive, QPalette::HighlightedText, p.brush(QPalette::Active, QPalette::HighlightedText));
    Struktur->setPalette(p);
    l->addWidget(Struktur, 1);
    antalLabel = new QLabel(this);
    antalLabel->setObjectName(QStringLiteral("antalLabel"));
    l->addWidget(antalLabel);

    connect(expandButton, &QToolButton::clicked, Struktur, &QTreeView::expandAll);
    connect(collapseButton, &QToolButton::clicked, Struktur, &QTreeView::collapseAll);
    connect(Struktur, &TStruktur::nodeActivated, this, &HelpPage::topicActivated);
}

// Builds every path with backslashes. With strukturDir "D:\\h", the structure file is
// "D:\\h\\struktur.txt" and the info folder is "D:\\h\\tekstfiler\\".
bool HelpPage::hentStruktur(const QString &strukturDir)
{
    Struktur->setBilledmappe(strukturDir + QStringLiteral("\\tekstfiler") + QStringLiteral("\\Billeder"));
    Struktur->setStrukturfile(strukturDir + QStringLiteral("\\struktur.txt"));
    Struktur->setDatafile(strukturDir + QStringLiteral("\\data.txt"));
    Struktur->setInfomappe(strukturDir + QStringLiteral("\\tekstfiler") + QStringLiteral("\\"));
    // The html folder is derived from Infomappe(), so the info folder must be set first.
    Struktur->setHtmlmappe(Struktur->Infomappe() + QStringLiteral("Design og funktioner\\"));
    const bool ok = Struktur->HentStruktur();
    // The count is written whether or not loading succeeded.
    antalLabel->setText(QStringLiteral("Antal ") + QStringLiteral("Elementer: ")
                        + QString::number(Struktur->nodesInTreeOrder().size()));
    return ok;
}
