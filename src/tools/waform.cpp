#include "waform.h"

#include "dialogs/hintedbuttons.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QStyle>
#include <QToolButton>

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

    QHBoxLayout *row = nullptr;
    int rowNo = 0;
    for (const Applet &a : applets()) {
        if (a.row != rowNo) {
            if (row)
                row->addStretch();
            row = new QHBoxLayout;
            l->addLayout(row);
            rowNo = a.row;
        }
        QToolButton *b = hintedToolButton(QString::fromUtf8(a.caption), QString::fromUtf8(a.hint), this);
        b->setIcon(QIcon::fromTheme(QString::fromLatin1(a.icon), style()->standardIcon(QStyle::SP_ComputerIcon)));
        b->setIconSize(QSize(48, 48));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setFixedSize(150, 90);
        // Every press starts the script anew; the window keeps nothing per button.
        connect(b, &QToolButton::clicked, this, [this, &a] { startApplet(m_host, a, this, scriptWaitMs); });
        row->addWidget(b);
        ui.appletKnapper.append(b);
    }
    if (row)
        row->addStretch();
    l->addStretch();

    connect(ui.infoKnap, &QToolButton::clicked, this,
            [this] { m_host.InfoHelp(QStringLiteral("Applets.html"), QStringLiteral("Applets")); });
    connect(ui.lukKnap, &QToolButton::clicked, this, [this] {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
    });
}
