#pragma once
// Placeholder until its dialog is built; exists once, created at start.
#include "dialogs/singleton.h"

#include <QDialog>

class Turlform1 : public QDialog, public Singleton<Turlform1>
{
    Q_OBJECT
public:
    explicit Turlform1(QWidget *parent = nullptr);
};
