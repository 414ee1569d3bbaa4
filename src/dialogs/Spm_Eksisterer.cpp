#include "Spm_Eksisterer.h"

TExistsForm::TExistsForm(QWidget *parent) : QDialog(parent), Singleton<TExistsForm>(this)
{
    setWindowTitle(QStringLiteral("Bestem handling"));
}
