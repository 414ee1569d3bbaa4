/*
 * A group box whose radio buttons are registered in a QButtonGroup under ids equal to their index.
 * itemIndex reads the checked id back, and setItemIndex checks a button and then emits itemChanged
 * itself, so handlers run as they do for a click.
 */
#include "radiogroup.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QRadioButton>

RadioGroup::RadioGroup(const QString &caption, const QStringList &items, const QString &hint, QWidget *parent,
                       bool horizontal)
    : QGroupBox(caption, parent), m_group(new QButtonGroup(this))
{
    setStatusTip(hint);
    setToolTip(hint);
    QBoxLayout *layout = horizontal ? static_cast<QBoxLayout *>(new QHBoxLayout(this))
                                    : static_cast<QBoxLayout *>(new QVBoxLayout(this));
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(2);
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items.at(i), this);
        button->setStatusTip(hint);
        m_group->addButton(button, i);
        layout->addWidget(button);
    }
    // The first button is checked without a signal. With no items, nothing is checked and
    // itemIndex returns -1.
    if (!items.isEmpty())
        m_group->button(0)->setChecked(true);
    // idClicked fires only for user clicks, not for setChecked from code, which is why
    // setItemIndex emits the signal itself.
    connect(m_group, &QButtonGroup::idClicked, this, &RadioGroup::itemChanged);
}

int RadioGroup::itemIndex() const { return m_group->checkedId(); }

void RadioGroup::setItemIndex(int index)
{
    // An index without a button, such as -1 or one past the end, changes nothing and emits
    // nothing.
    if (QAbstractButton *b = m_group->button(index)) {
        b->setChecked(true);
        emit itemChanged(index);
    }
}
