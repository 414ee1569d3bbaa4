#include "startup.h"

#include <QApplication>

int runVedrolin(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return 0;
}
