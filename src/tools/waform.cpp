#include "waform.h"

#include "dialogs/hintedbuttons.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QLabel>
#include <QMdiSubWindow>
#include <QStyle>
#include <QToolButton>

void TwaForm::placeButtons()
{
    if (ui.appletKnapper.isEmpty())
        return;
    const int step = ui.appletKnapper.first()->width() + m_grid->horizontalSpacing();
    // Room for a scroll bar is kept, so that its coming does not change the columns again.
    const int room = m_area->width() - m_area->verticalScrollBar()->sizeHint().width();
    const int columns = std::clamp((room + m_grid->horizontalSpacing()) / std::max(1, step), 1, 5);
    if (columns == m_columns)
        return;
    m_columns = columns;
    for (int i = 0; i < ui.appletKnapper.size(); ++i) {
        m_grid->removeWidget(ui.appletKnapper[i]);
        m_grid->addWidget(ui.appletKnapper[i], i / columns, i % columns);
    }
}

void TwaForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeButtons();
}

TwaForm::TwaForm(WaHost &host, QWidget *parent) : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("waform"));
    setWindowTitle(QStringLiteral("Window Applets"));
    auto *l = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    ui.overskrift = new QLabel(QStringLiteral("Window Applets"), this);
    ui.overskrift->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt"));
    ui.undertitel = new QLabel(QStringLiteral("Nemadgang til forskellige Windows elementer"), this);
    titles->addWidget(ui.overskrift);
    titles->addWidget(ui.undertitel);
    top->addLayout(titles);
    top->addStretch();
    ui.infoKnap = hintedToolButton(QStringLiteral("Information"), QStringLiteral("Information: Window Applets"), this);
    ui.infoKnap->setIcon(QIcon::fromTheme(QStringLiteral("dialog-information"), style()->standardIcon(QStyle::SP_MessageBoxInformation)));
    ui.infoKnap->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ui.lukKnap = hintedToolButton(QStringLiteral("Luk"), QStringLiteral("Luk Window Applets"), this);
    top->addWidget(ui.infoKnap);
    top->addWidget(ui.lukKnap);
    l->addLayout(top);

    // As many buttons to a row as the window has room for: inside the main window, between
    // its panels, a row of five would run under the right panel.
    // Rows that do not fit scroll down.
    m_area = new QScrollArea(this);
    m_area->setWidgetResizable(true);
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *buttons = new QWidget(m_area);
    auto *gridColumn = new QVBoxLayout(buttons);
    gridColumn->setContentsMargins(0, 0, 0, 0);
    auto *gridRow = new QHBoxLayout;
    m_grid = new QGridLayout;
    gridRow->addLayout(m_grid);
    gridRow->addStretch();
    gridColumn->addLayout(gridRow);
    gridColumn->addStretch();
    m_area->setWidget(buttons);
    l->addWidget(m_area, 1);
    for (const Applet &a : applets()) {
        QToolButton *b = hintedToolButton(QString::fromUtf8(a.caption), QString::fromUtf8(a.hint), buttons);
        b->setIcon(QIcon::fromTheme(QString::fromLatin1(a.icon), style()->standardIcon(QStyle::SP_ComputerIcon)));
        b->setIconSize(QSize(48, 48));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setFixedSize(std::max(150, b->sizeHint().width()), 90);
        // Every press starts the script anew; the window keeps nothing per button.
        connect(b, &QToolButton::clicked, this, [this, &a] { startApplet(m_host, a, this, scriptWaitMs); });
        ui.appletKnapper.append(b);
    }
    int widest = 150;
    for (QToolButton *b : std::as_const(ui.appletKnapper))
        widest = std::max(widest, b->width());
    for (QToolButton *b : std::as_const(ui.appletKnapper))
        b->setFixedWidth(widest);
    placeButtons();

    connect(ui.infoKnap, &QToolButton::clicked, this,
            [this] { m_host.InfoHelp(QStringLiteral("Applets.html"), QStringLiteral("Applets")); });
    connect(ui.lukKnap, &QToolButton::clicked, this, [this] {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
    });
}
