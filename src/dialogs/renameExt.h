#pragma once
// Placeholder until its dialog is built; exists once, created at start.
#include "dialogs/singleton.h"

#include <QDialog>

class TextForm : public QDialog, public Singleton<TextForm>
{
    Q_OBJECT
public:
    explicit TextForm(QWidget *parent = nullptr);
};
