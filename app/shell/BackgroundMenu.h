#pragma once
#include "BackgroundFrame.h"

// Frame of the order board, the owner's view and several settings screens:
// the background picture inside a safe area, `child` on top.
class BackgroundMenu : public BackgroundFrame
{
    Q_OBJECT
public:
    explicit BackgroundMenu(QWidget *child, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;
};
