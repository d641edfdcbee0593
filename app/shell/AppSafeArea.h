#pragma once
#include <QWidget>

// Lays `child` out inside the frame's top, left and right insets; the bottom
// inset is ignored.
class AppSafeArea : public QWidget
{
    Q_OBJECT
public:
    explicit AppSafeArea(QWidget *child, QWidget *parent = nullptr);
    QWidget *child() const { return m_child; }

private:
    void applyInsets();
    QWidget *m_child;
};
