#pragma once
// Placeholder until its dialog is built; exists once, created at start.
#include "dialogs/singleton.h"

#include <QDialog>

class Tdeleteform : public QDialog, public Singleton<Tdeleteform>
{
    Q_OBJECT
public:
    explicit Tdeleteform(QWidget *parent = nullptr);
};

class Tprogressform : public QDialog, public Singleton<Tprogressform>
{
    Q_OBJECT
public:
    explicit Tprogressform(QWidget *parent = nullptr);
};
