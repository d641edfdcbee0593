/*
 * Nests the child in two grids: the outer one's margins are the page insets, and the inner one
 * fills what they leave, which area() reports for subclasses to paint.
 */
#include "BackgroundFrame.h"

#include "MyApp.h"

#include <QGridLayout>

BackgroundFrame::BackgroundFrame(QWidget *child, const QString &name, QWidget *parent)
    : QWidget(parent), m_child(child)
{
    setObjectName(name);
    auto *outer = new QGridLayout(this);
    outer->setSpacing(0);
    // Without a MyApp instance the frame starts from zero insets and follows no changes.
    const QMargins insets = MyApp::instance() ? MyApp::instance()->insets() : QMargins();
    outer->setContentsMargins(MyApp::pageInsets(insets));
    m_area = new QWidget(this);
    auto *inner = new QGridLayout(m_area);
    inner->setContentsMargins(0, 0, 0, 0);
    if (m_child)
        inner->addWidget(m_child, 0, 0);
    outer->addWidget(m_area, 0, 0);
    // With `this` as context the connection ends with the frame that owns the layout.
    if (MyApp *app = MyApp::instance())
        connect(app, &MyApp::insetsChanged, this, [outer](const QMargins &m) {
            outer->setContentsMargins(MyApp::pageInsets(m));
        });
}

QRect BackgroundFrame::area() const
{
    return m_area->geometry();
}
