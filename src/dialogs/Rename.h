#pragma once
// The rename dialog, and the frame it shares with the file-type rename dialog: a folder
// field, the current name, the new name and the buttons "Annuller" (2) and "Omdøb" (1).
// Enter in the new-name field moves to "Omdøb" rather than closing, so a second Enter
// confirms.
#include "dialogs/singleton.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TRenameFrame : public QDialog
{
    Q_OBJECT
public:
    QLineEdit *mappeEdit = nullptr;
    QLineEdit *oldEdit = nullptr;
    QLineEdit *newEdit = nullptr;
    QPushButton *annullerKnap = nullptr;
    QPushButton *okKnap = nullptr;

    // What every caller does before showing: the folder and current name, an empty new
    // name with the focus.
    void prepare(const QString &mappe, const QString &gammelt);

    void reject() override; // Escape and the title-bar close button give 2

protected:
    TRenameFrame(QWidget *parent, const QString &caption, int fontPixels, int clientHeight);
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    QLineEdit *makeEdit(const QString &name, bool readOnly);
    void makeButtons();
    // Called once the layout stands: the box grows to what its controls need, so that
    // with a wider font no label lies over its neighbour.
    void fitToLayout();
};

class TrenameForm : public TRenameFrame, public Singleton<TrenameForm>
{
    Q_OBJECT
public:
    explicit TrenameForm(QWidget *parent = nullptr);
};
