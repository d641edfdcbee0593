/*
 * Holds both layouts in one stack and chooses between them from the new size at each resize.
 */
#include "DeviceView.h"

#include <QResizeEvent>

DeviceView::DeviceView(QWidget *narrow, QWidget *wide, QWidget *parent)
    : QStackedWidget(parent), m_narrow(narrow), m_wide(wide)
{
    addWidget(m_narrow);
    addWidget(m_wide);
}

void DeviceView::resizeEvent(QResizeEvent *e)
{
    setCurrentWidget(isWide(e->size()) ? m_wide : m_narrow);
    QStackedWidget::resizeEvent(e);
}
