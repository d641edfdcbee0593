#include "OptionList.h"

#include <QCheckBox>
#include <QVBoxLayout>

OptionList::OptionList(QWidget *parent) : QGroupBox(qtTrId("app.Option"), parent)
{
    setAccessibleName(title());
    new QVBoxLayout(this);
}

void OptionList::setItems(const QList<myAPI::ProductChoiceOption> &items, const QList<bool> &ticks)
{
    qDeleteAll(m_boxes);
    m_boxes.clear();
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QCheckBox(items.at(i).description, this);
        b->setAccessibleName(items.at(i).description);
        b->setMinimumHeight(36);
        b->setChecked(i < ticks.size() && ticks.at(i));
        connect(b, &QCheckBox::clicked, this, [this, i](bool on) { emit changed(i, on); });
        layout()->addWidget(b);
        m_boxes.append(b);
    }
    setVisible(!items.isEmpty());
}
