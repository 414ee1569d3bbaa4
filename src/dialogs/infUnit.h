#pragma once
// Placeholder until its dialog is built; exists once, created at start.
#include "dialogs/singleton.h"

#include <QDialog>

class Tinfform : public QDialog, public Singleton<Tinfform>
{
    Q_OBJECT
public:
    explicit Tinfform(QWidget *parent = nullptr);
};
