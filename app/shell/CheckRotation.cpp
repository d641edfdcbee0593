/*
 * Picks the page from the widget's own new size at each resize; a square such as 600x600 counts as
 * portrait.
 */
#include "CheckRotation.h"

#include <QResizeEvent>

CheckRotation::CheckRotation(QWidget *portrait, QWidget *landscape, QWidget *parent)
    : QStackedWidget(parent), m_portrait(portrait), m_landscape(landscape)
{
    addWidget(m_portrait);
    addWidget(m_landscape);
}

void CheckRotation::resizeEvent(QResizeEvent *e)
{
    setCurrentWidget(isPortrait(e->size()) ? m_portrait : m_landscape);
    QStackedWidget::resizeEvent(e);
}
