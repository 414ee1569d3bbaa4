#pragma once
// Placeholder until its dialog is built; exists once, created at start.
#include "dialogs/singleton.h"

#include <QDialog>

class TExistsForm : public QDialog, public Singleton<TExistsForm>
{
    Q_OBJECT
public:
    explicit TExistsForm(QWidget *parent = nullptr);
};
