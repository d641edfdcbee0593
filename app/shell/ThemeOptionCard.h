#pragma once
#include "ThemeManager.h"

#include <QWidget>

// One theme in the picker: colour swatch with its icon, names and
// description, and the selection mark. A click selects it.
class ThemeOptionCard : public QWidget
{
    Q_OBJECT
public:
    explicit ThemeOptionCard(const ThemeOption &option, QWidget *parent = nullptr);
    const ThemeOption &option() const { return m_option; }
    void setSelected(bool on);
    bool isSelected() const { return m_selected; }
    QSize sizeHint() const override { return {440, 100}; }

signals:
    void clicked(const QString &id);

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void enterEvent(QEnterEvent *) override { m_hover = true; update(); }
    void leaveEvent(QEvent *) override { m_hover = false; update(); }

private:
    ThemeOption m_option;
    bool m_selected = false;
    bool m_hover = false;
};
