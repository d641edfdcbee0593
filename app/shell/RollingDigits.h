#pragma once
#include <QString>
#include <QWidget>

class QVariantAnimation;

// An amount shown as "#,##0.00" in tabular digits: every digit sits in a cell
// of the same width, so a changing figure never shifts its neighbours. When
// the value changes, each changed digit rolls like an odometer wheel from its
// old to its new digit (upwards when the amount grew, downwards when it
// shrank). The first value is shown at once.
class RollingDigits : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal progress READ progress)
public:
    explicit RollingDigits(QWidget *parent = nullptr);

    // Commas are dropped, the rest read as a plain decimal number; anything
    // else (empty text included) counts as 0.
    static double numberOf(const QString &text);
    static QString format(double value); // "#,##0.00"

    void setValue(double value);
    void setValueText(const QString &text) { setValue(numberOf(text)); }
    // Shows `mark` ("?") in place of a figure not known; the next value
    // shows at once, without a roll.
    void setUnknown(const QString &mark);
    double value() const { return m_value; }
    // The text being shown once any roll has ended.
    QString text() const { return m_to; }

    // Roll time of the next change; a roll in progress stretches or shrinks
    // to it as well.
    void setDuration(int ms);
    int duration() const { return m_duration; }
    bool isRolling() const;
    qreal progress() const { return m_progress; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void rollFinished();

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *) override;

private:
    int cellWidth(QChar c) const;

    QVariantAnimation *m_anim;
    double m_value = 0.0;
    bool m_hasValue = false;
    bool m_up = true;
    QString m_from;
    QString m_to;
    qreal m_progress = 1.0;
    int m_duration = 300;
};
