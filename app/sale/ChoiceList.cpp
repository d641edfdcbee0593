/*
 * Builds one radio button per choice row and reports a tap by the row's index.
 */
#include "ChoiceList.h"

#include "ItemDialogState.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

ChoiceList::ChoiceList(int firstIndex, const QList<myAPI::ProductChoice> &rows, const QString &title,
                       QWidget *parent)
    : QGroupBox(title, parent), m_group(new QButtonGroup(this))
{
    setAccessibleName(title);
    auto *col = new QVBoxLayout(this);
    for (int i = 0; i < rows.size(); ++i) {
        auto *b = new QRadioButton(choiceDisplayName(rows.at(i)), this);
        b->setAccessibleName(b->text());
        b->setMinimumHeight(36);
        // The row index serves as the button's id, so checkedIndex gives a position in the rows,
        // or -1 when none is marked.
        m_group->addButton(b, i);
        col->addWidget(b);
    }
    col->addStretch(1);
    setChecked(firstIndex);
    // idClicked follows taps only, so setChecked does not emit changed.
    connect(m_group, &QButtonGroup::idClicked, this, &ChoiceList::changed);
}

int ChoiceList::checkedIndex() const { return m_group->checkedId(); }

void ChoiceList::setChecked(int index)
{
    // An index without a button, such as -1, leaves the current mark alone.
    if (QAbstractButton *b = m_group->button(index))
        b->setChecked(true);
}
