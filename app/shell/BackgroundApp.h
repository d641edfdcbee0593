#pragma once
#include "BackgroundFrame.h"

// Frame of the list and report screens: the wine-coloured box around the
// safe area, a grey backdrop and the background picture, `child` on top.
class BackgroundApp : public BackgroundFrame
{
    Q_OBJECT
public:
    explicit BackgroundApp(QWidget *child, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;
};
