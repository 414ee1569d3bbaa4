#pragma once
// Placeholder until its dialog is built; exists once, created at start.
#include "dialogs/singleton.h"

#include <QDialog>

class Tfilinfoform : public QDialog, public Singleton<Tfilinfoform>
{
    Q_OBJECT
public:
    explicit Tfilinfoform(QWidget *parent = nullptr);
};
