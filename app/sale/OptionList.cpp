/*
 * Shows option items as check boxes and reports a click with the item's index through changed().
 * Boxes are rebuilt only when the number or the texts of the items differ; otherwise setItems()
 * just renews the ticks.
 */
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
    bool same = items.size() == m_boxes.size();
    for (int i = 0; same && i < items.size(); ++i)
        same = m_boxes.at(i)->text() == items.at(i).description;
    if (same) {
        // Only the ticks: the boxes stay (one of them may be the caller).
        for (int i = 0; i < m_boxes.size(); ++i) {
            const QSignalBlocker block(m_boxes.at(i));
            m_boxes.at(i)->setChecked(i < ticks.size() && ticks.at(i));
        }
        return;
    }
    for (QCheckBox *b : std::as_const(m_boxes)) {
        b->hide();
        // Deleted later from the event loop, since the box may still be in the middle of its own
        // click.
        b->deleteLater();
    }
    m_boxes.clear();
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QCheckBox(items.at(i).description, this);
        b->setAccessibleName(items.at(i).description);
        b->setMinimumHeight(36);
        b->setChecked(i < ticks.size() && ticks.at(i));
        // clicked is not emitted by setChecked(), so ticks set in code are not reported as
        // changes.
        connect(b, &QCheckBox::clicked, this, [this, i](bool on) { emit changed(i, on); });
        layout()->addWidget(b);
        m_boxes.append(b);
    }
    setVisible(!items.isEmpty());
}
