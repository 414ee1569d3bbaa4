#include "Spm_Kopiering.h"

Tkopieringsform::Tkopieringsform(QWidget *parent) : QDialog(parent), Singleton<Tkopieringsform>(this)
{
    setWindowTitle(QStringLiteral("Kopiering"));
}
