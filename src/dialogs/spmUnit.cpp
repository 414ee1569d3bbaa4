#include "spmUnit.h"

Tspform::Tspform(QWidget *parent) : QDialog(parent), Singleton<Tspform>(this)
{
    setWindowTitle(QStringLiteral("Spørgsmål"));
}
