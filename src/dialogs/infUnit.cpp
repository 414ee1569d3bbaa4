#include "infUnit.h"

Tinfform::Tinfform(QWidget *parent) : QDialog(parent), Singleton<Tinfform>(this)
{
    setWindowTitle(QStringLiteral("Information"));
}
