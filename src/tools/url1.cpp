#include "url1.h"

Turlform1::Turlform1(QWidget *parent) : QDialog(parent), Singleton<Turlform1>(this)
{
    setWindowTitle(QStringLiteral("URL"));
}
