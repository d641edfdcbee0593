/*
 * Paints only the picture, over area(); the insets around it get no colour here.
 */
#include "BackgroundMenu.h"

#include "BackgroundPicture.h"

#include <QPainter>

BackgroundMenu::BackgroundMenu(QWidget *child, QWidget *parent)
    : BackgroundFrame(child, QStringLiteral("BackgroundMenu"), parent)
{
}

void BackgroundMenu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    BackgroundPicture::paint(p, area());
}
