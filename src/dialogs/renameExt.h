#pragma once
// The file-type rename dialog: the folder, the current file type, the new one, and
// whether subfolders are included. The choice of subfolders stays from one use to the
// next.
#include "dialogs/Rename.h"
#include "dialogs/singleton.h"

class QButtonGroup;
class QGroupBox;
class QRadioButton;

class TextForm : public TRenameFrame, public Singleton<TextForm>
{
    Q_OBJECT
public:
    explicit TextForm(QWidget *parent = nullptr);

    // The radio group: 0 = this folder only, 1 = with all subfolders.
    QGroupBox *Check = nullptr;
    int checkIndex() const;
    void setCheckIndex(int index);

private:
    QButtonGroup *m_group = nullptr;
};
