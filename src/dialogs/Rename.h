#pragma once
// Placeholder until its dialog is built; exists once, created at start.
#include "dialogs/singleton.h"

#include <QDialog>

class TrenameForm : public QDialog, public Singleton<TrenameForm>
{
    Q_OBJECT
public:
    explicit TrenameForm(QWidget *parent = nullptr);
};
