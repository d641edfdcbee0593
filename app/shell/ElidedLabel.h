#pragma once
#include <QWidget>

// One line of text that is cut with an ellipsis, or faded out at its end,
// when it does not fit.
class ElidedLabel : public QWidget
{
    Q_OBJECT
public:
    enum class Overflow { Ellipsis, Fade, None };

    explicit ElidedLabel(const QString &text = {}, QWidget *parent = nullptr);
    void setText(const QString &text);
    QString text() const { return m_text; }
    void setOverflow(Overflow o);
    Overflow overflow() const { return m_overflow; }
    void setColor(const QColor &c);
    // What is painted at the current width.
    QString displayedText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_text;
    Overflow m_overflow = Overflow::Ellipsis;
    QColor m_color = Qt::white;
};
