#include "BackgroundApp.h"

#include "BackgroundPicture.h"
#include "MyApp.h"

#include <QGridLayout>
#include <QPainter>

BackgroundApp::BackgroundApp(QWidget *child, QWidget *parent) : QWidget(parent), m_child(child)
{
    setObjectName(QStringLiteral("BackgroundApp"));
    auto *outer = new QGridLayout(this);
    outer->setSpacing(0);
    const QMargins insets = MyApp::instance() ? MyApp::instance()->insets() : QMargins();
    outer->setContentsMargins(MyApp::pageInsets(insets));
    m_area = new QWidget(this);
    auto *inner = new QGridLayout(m_area);
    inner->setContentsMargins(0, 0, 0, 0);
    if (m_child)
        inner->addWidget(m_child, 0, 0);
    outer->addWidget(m_area, 0, 0);
    if (MyApp *app = MyApp::instance())
        connect(app, &MyApp::insetsChanged, this, [outer](const QMargins &m) {
            outer->setContentsMargins(MyApp::pageInsets(m));
        });
}

void BackgroundApp::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(0xFF9B4F5C)); // shows in the insets
    const QRect area = m_area->geometry();
    p.fillRect(area, QColor::fromRgba(0xFFBDBDBD));
    BackgroundPicture::paint(p, area);
}
