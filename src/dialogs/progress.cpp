#include "progress.h"

Tdeleteform::Tdeleteform(QWidget *parent) : QDialog(parent), Singleton<Tdeleteform>(this)
{
    setWindowTitle(QStringLiteral("Sletter"));
}

Tprogressform::Tprogressform(QWidget *parent) : QDialog(parent), Singleton<Tprogressform>(this)
{
    setWindowTitle(QStringLiteral("Kopierer"));
}
