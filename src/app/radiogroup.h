#pragma once
// A captioned group of radio buttons read and set by item index, like the option
// groups of the settings pages. Setting the index from code runs the handlers as a
// click does.
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

class RadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    RadioGroup(const QString &caption, const QStringList &items, const QString &hint, QWidget *parent = nullptr,
               bool horizontal = false);
    int itemIndex() const;
    void setItemIndex(int index);

signals:
    void itemChanged(int index);

private:
    QButtonGroup *m_group;
};
