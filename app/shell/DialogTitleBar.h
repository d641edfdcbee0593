#pragma once
#include "ElidedLabel.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QHBoxLayout;
class QToolButton;

// The coloured row every dialog starts with: a white caption on the left
// and white icon buttons on the right. Drawn on the current palette's light
// colour unless a fixed colour is set; repaints when the theme changes.
class DialogTitleBar : public QWidget
{
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    explicit DialogTitleBar(QWidget *parent = nullptr);

    ElidedLabel *caption() const { return m_caption; }
    // The button whose tooltip is the translation of `tooltipId`, if shown.
    QToolButton *button(const QString &tooltipId) const;
    QList<QToolButton *> buttons() const;

    QColor background() const;

protected:
    void setCaption(const QString &text, ElidedLabel::Overflow overflow);
    QToolButton *addButton(const QString &icon, const char *tooltipId, Callback action, int iconSize = 30);
    // The same button placed before the caption (a page's back button).
    QToolButton *addLeadingButton(const QString &icon, const char *tooltipId, Callback action, int iconSize = 30);
    void setFixedColor(const QColor &c) { m_fixedColor = c; update(); }
    void setPadding(int horizontal, int vertical);
    void setCaptionIndent(int px);
    void setTopRadius(int r) { m_topRadius = r; update(); }
    // For buttons that close the dialog holding the bar, with no result.
    Callback closer();

    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *e) override;

private:
    QHBoxLayout *m_layout = nullptr;
    ElidedLabel *m_caption = nullptr;
    std::optional<QColor> m_fixedColor;
    int m_topRadius = 0;
};
