#pragma once
// Placeholder until its dialog is built; exists once, created at start.
#include "dialogs/singleton.h"

#include <QDialog>

class Tkopieringsform : public QDialog, public Singleton<Tkopieringsform>
{
    Q_OBJECT
public:
    explicit Tkopieringsform(QWidget *parent = nullptr);
};
