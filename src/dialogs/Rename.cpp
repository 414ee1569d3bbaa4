#include "Rename.h"

TrenameForm::TrenameForm(QWidget *parent) : QDialog(parent), Singleton<TrenameForm>(this)
{
    setWindowTitle(QStringLiteral("Omdøb"));
}
