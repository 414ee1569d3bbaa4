#include "Fil_info.h"

Tfilinfoform::Tfilinfoform(QWidget *parent) : QDialog(parent), Singleton<Tfilinfoform>(this)
{
    setWindowTitle(QStringLiteral("Egenskaber"));
}
