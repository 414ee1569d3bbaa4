#pragma once
// Placeholder until its dialog is built; exists once, created at start.
#include "dialogs/singleton.h"

#include <QDialog>

class Tspform : public QDialog, public Singleton<Tspform>
{
    Q_OBJECT
public:
    explicit Tspform(QWidget *parent = nullptr);
};
