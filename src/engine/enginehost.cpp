#include "enginehost.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

TMainLink &mainLink()
{
    static TMainLink link;
    return link;
}

void engineMessage(const QString &text)
{
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), shown, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QPushButton *ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}
