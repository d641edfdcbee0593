/*
 * Paints three layers under the child, back to front: wine over the whole widget, grey over
 * area(), then the picture.
 */
#include "BackgroundApp.h"

#include "BackgroundPicture.h"

#include <QPainter>

BackgroundApp::BackgroundApp(QWidget *child, QWidget *parent)
    : BackgroundFrame(child, QStringLiteral("BackgroundApp"), parent)
{
}

void BackgroundApp::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(0xFF9B4F5C)); // shows in the insets
    const QRect a = area();
    // Stays visible when the picture cannot be read, since paint() then draws nothing.
    p.fillRect(a, QColor::fromRgba(0xFFBDBDBD));
    BackgroundPicture::paint(p, a);
}
