#include "renameExt.h"

TextForm::TextForm(QWidget *parent) : QDialog(parent), Singleton<TextForm>(this)
{
    setWindowTitle(QStringLiteral("Omdøb filtype"));
}
