/*
 * Builds the file-type rename dialog on the shared rename frame. It holds a radio group choosing
 * this folder only or all subfolders, a folder row, and a row with the old and new file types and
 * the two buttons. The group's ids are what checkIndex and setCheckIndex exchange. Because the
 * group is built once in the constructor, its choice is kept between uses of the one dialog.
 */
#include "renameExt.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TextForm::TextForm(QWidget *parent)
    : TRenameFrame(parent, QStringLiteral("Omdøb filtype"), 13, 131), Singleton<TextForm>(this)
{
    setObjectName(QStringLiteral("extForm"));
    mappeEdit = makeEdit(QStringLiteral("mappeEdit"), true);
    oldEdit = makeEdit(QStringLiteral("oldEdit"), true);
    oldEdit->setFixedWidth(53);
    newEdit = makeEdit(QStringLiteral("newEdit"), false);
    newEdit->setFixedWidth(53);
    makeButtons();

    Check = new QGroupBox(this);
    Check->setObjectName(QStringLiteral("Check"));
    m_group = new QButtonGroup(this);
    auto *only = new QRadioButton(QStringLiteral("Omdøb kun filer i denne mappe"), Check);
    auto *all = new QRadioButton(QStringLiteral("Omdøb filer i denne mappe samt alle undermapper"), Check);
    // The ids 0 and 1 are the values checkIndex returns.
    m_group->addButton(only, 0);
    m_group->addButton(all, 1);
    // Starts at this folder only; exclusive radios keep one checked, so checkIndex gives 0 or 1.
    only->setChecked(true);
    auto *radios = new QVBoxLayout(Check);
    radios->setContentsMargins(8, 2, 8, 2);
    radios->setSpacing(0);
    radios->addWidget(only);
    radios->addWidget(all);

    auto *folderRow = new QHBoxLayout;
    folderRow->setSpacing(8);
    auto *folderLabel = new QLabel(QStringLiteral("Mappe"), this);
    folderLabel->setFixedWidth(52);
    folderRow->addWidget(folderLabel);
    folderRow->addWidget(mappeEdit, 1);

    auto *typeRow = new QHBoxLayout;
    typeRow->setSpacing(8);
    auto *typeLabel = new QLabel(QStringLiteral("Filtype"), this);
    typeLabel->setFixedWidth(52);
    typeRow->addWidget(typeLabel);
    typeRow->addWidget(oldEdit);
    typeRow->addSpacing(12);
    typeRow->addWidget(new QLabel(QStringLiteral("Ny filtype"), this));
    typeRow->addWidget(newEdit);
    typeRow->addStretch(1);
    typeRow->addWidget(annullerKnap);
    typeRow->addWidget(okKnap);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 6);
    layout->setSpacing(5);
    layout->addWidget(Check);
    layout->addLayout(folderRow);
    layout->addLayout(typeRow);
    // Tab goes from the new type to OK and then to Cancel, though Cancel is placed first.
    setTabOrder(newEdit, okKnap);
    setTabOrder(okKnap, annullerKnap);
    fitToLayout();
}

int TextForm::checkIndex() const { return m_group->checkedId(); }

void TextForm::setCheckIndex(int index)
{
    // An id other than 0 or 1 has no button and changes nothing.
    if (QAbstractButton *b = m_group->button(index))
        b->setChecked(true);
}
