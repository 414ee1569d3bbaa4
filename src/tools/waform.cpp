#include "waform.h"

#include "lists/flowlayout.h"

#include "dialogs/hintedbuttons.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>

TwaForm::TwaForm(WaHost &host, QWidget *parent) : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("waform"));
    setWindowTitle(QStringLiteral("Window Applets"));
    auto *l = new QVBoxLayout(this);

    // The subtitle has a line of its own, so that the buttons of the top row keep their room.
    auto *top = new QHBoxLayout;
    ui.heading = new QLabel(QStringLiteral("Window Applets"), this);
    ui.heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt"));
    top->addWidget(ui.heading);
    top->addStretch();
    ui.infoButton =
        hintedToolButton(QStringLiteral("Information"), QStringLiteral("Information: Window Applets"), this);
    ui.infoButton->setIcon(QIcon::fromTheme(QStringLiteral("dialog-information"),
                                            style()->standardIcon(QStyle::SP_MessageBoxInformation)));
    ui.infoButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Room for icon and caption: squeezed to its size hint the style shortens the caption.
    ui.infoButton->setMinimumWidth(ui.infoButton->sizeHint().width() + 12);
    ui.closeButton = hintedToolButton(QStringLiteral("Luk"), QStringLiteral("Luk Window Applets"), this);
    top->addWidget(ui.infoButton);
    top->addWidget(ui.closeButton);
    l->addLayout(top);
    ui.subtitle = new QLabel(QStringLiteral("Nemadgang til forskellige Windows elementer"), this);
    ui.subtitle->setWordWrap(true);
    l->addWidget(ui.subtitle);

    // The rows wrap where the window ends and scroll downwards, so that every button can be
    // reached in the main window at its smallest size.
    auto *area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("appletArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *rows = new QWidget(area);
    auto *rl = new QVBoxLayout(rows);
    rl->setContentsMargins(0, 0, 0, 0);
    FlowLayout *row = nullptr;
    int rowNo = 0;
    for (const Applet &a : applets()) {
        if (a.row != rowNo) {
            row = new FlowLayout;
            rl->addLayout(row);
            rowNo = a.row;
        }
        QToolButton *b = hintedToolButton(QString::fromUtf8(a.caption), QString::fromUtf8(a.hint), rows);
        b->setIcon(QIcon::fromTheme(QString::fromLatin1(a.icon), style()->standardIcon(QStyle::SP_ComputerIcon)));
        b->setIconSize(QSize(48, 48));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setFixedHeight(90);
        // Every press starts the script anew; the window keeps nothing per button.
        connect(b, &QToolButton::clicked, this, [this, &a] { startApplet(m_host, a, this, scriptWaitMs); });
        row->addWidget(b);
        ui.appletButtons.append(b);
    }
    // One width for all, the widest caption's, so that the wrapped rows line up.
    int width = 150;
    for (const QToolButton *b : std::as_const(ui.appletButtons))
        width = std::max(width, b->sizeHint().width());
    for (QToolButton *b : std::as_const(ui.appletButtons))
        b->setFixedWidth(width);
    rl->addStretch();
    area->setWidget(rows);
    l->addWidget(area, 1);

    connect(ui.infoButton, &QToolButton::clicked, this,
            [this] { m_host.InfoHelp(QStringLiteral("Applets.html"), QStringLiteral("Applets")); });
    connect(ui.closeButton, &QToolButton::clicked, this, [this] {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
    });
}
