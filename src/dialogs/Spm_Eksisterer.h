#pragma once
// "Bestem handling": what to do with a file that is being pasted onto an existing one.
// Its choice stays in its controls for the rest of the run.
#include "dialogs/singleton.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class TExistsForm : public QDialog, public Singleton<TExistsForm>
{
    Q_OBJECT
public:
    explicit TExistsForm(QWidget *parent = nullptr);

    QLineEdit *dirEdit = nullptr;
    QLineEdit *filEdit = nullptr;
    QGroupBox *resultGroup = nullptr;    // "Handling"
    QButtonGroup *resultBox = nullptr;   // 0 Overskriv ingen, 1 Overskriv alle, 2 Opret kopier, 3 Spørg hver gang
    QCheckBox *checkOverskriv = nullptr; // "Overskriv denne fil", only with index 3
    QPushButton *okKnap = nullptr;

    int resultIndex() const;
    void setResultIndex(int i);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showOverwriteCheck();
};
