/*
 * Formats an amount as text and animates each change from the old text to the new one. setValue
 * keeps both as m_from and m_to, the animation moves m_progress from 0 to 1 and asks for a repaint
 * on each tick, and paintEvent draws whatever state lies between. At rest the two texts are equal
 * and m_progress is 1; the first value and setUnknown enter that state directly, without a roll.
 */
#include "RollingDigits.h"

#include <QEasingCurve>
#include <QEvent>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

RollingDigits::RollingDigits(QWidget *parent) : QWidget(parent), m_anim(new QVariantAnimation(this))
{
    m_anim->setStartValue(0.0);
    m_anim->setEndValue(1.0);
    m_anim->setDuration(m_duration);
    m_anim->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_progress = v.toReal();
        update();
    });
    connect(m_anim, &QVariantAnimation::finished, this, [this] {
        m_progress = 1.0;
        m_from = m_to;
        update();
        emit rollFinished();
    });
    m_to = m_from = format(0.0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// "1,234.50" loses its comma and gives 1234.5; ".5" and "5." are accepted, while "1e5" and "12 3"
// fail the pattern and give 0.
double RollingDigits::numberOf(const QString &text)
{
    // A plain decimal only: no exponent, no "inf"/"nan", which toDouble would take.
    static const QRegularExpression decimal(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    QString t = text;
    t.remove(u',');
    if (!decimal.match(t).hasMatch())
        return 0.0;
    bool ok = false;
    const double v = t.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

QString RollingDigits::format(double value)
{
    // Not finite, or so small it would read "-0.00": show a plain zero.
    if (!std::isfinite(value) || std::abs(value) < 0.005)
        value = 0.0;
    return QLocale(QLocale::English).toString(value, 'f', 2);
}

void RollingDigits::setValue(double value)
{
    if (!std::isfinite(value))
        value = 0.0;
    const QString next = format(value);
    // Tested before the comparison with m_to, which starts as "0.00": a first value of 0 must
    // still set m_hasValue, or the next amount would appear without a roll.
    if (!m_hasValue) {
        m_hasValue = true;
        m_value = value;
        m_from = m_to = next;
        m_progress = 1.0;
        updateGeometry();
        update();
        return;
    }
    // Changes below the shown precision, such as 5.001 to 5.002, update the value but start no
    // roll; a roll already heading to this text carries on.
    if (next == m_to) {
        m_value = value;
        return;
    }
    // A change during a roll starts from what the last roll was heading to.
    m_anim->stop();
    m_up = value >= m_value;
    m_value = value;
    m_from = m_to;
    m_to = next;
    // Must be set before start(): with a duration of 0 the animation can finish inside start(),
    // and its handler's 1.0 must be the last word.
    m_progress = 0.0;
    updateGeometry();
    m_anim->setDuration(std::max(0, m_duration));
    m_anim->start();
    update();
}

void RollingDigits::setUnknown(const QString &mark)
{
    m_anim->stop();
    m_hasValue = false;
    m_value = 0.0;
    m_from = m_to = mark;
    m_progress = 1.0;
    updateGeometry();
    update();
}

// A running roll is never made shorter than the time it has already run: 100 ms asked for after
// 200 ms gives that roll 200, while the next one takes 100 from m_duration.
void RollingDigits::setDuration(int ms)
{
    m_duration = std::max(0, ms);
    if (m_anim->state() == QAbstractAnimation::Running) {
        // Keep the reached point and stretch the rest of the roll.
        const int elapsed = m_anim->currentTime();
        m_anim->setDuration(std::max(m_duration, elapsed));
    }
}

bool RollingDigits::isRolling() const { return m_anim->state() == QAbstractAnimation::Running; }

// Digits take the widest of the ten, so a proportional font lines up too. The space is only
// padding for the shorter text and takes no room.
int RollingDigits::cellWidth(QChar c) const
{
    const QFontMetrics fm(font());
    if (c.isDigit()) {
        int w = 0;
        for (char d = '0'; d <= '9'; ++d)
            w = std::max(w, fm.horizontalAdvance(QChar(d)));
        return w;
    }
    if (c == u' ')
        return 0;
    return fm.horizontalAdvance(c);
}

QSize RollingDigits::sizeHint() const
{
    // Padding on the left aligns the decimals: "9.50" against "10.50" becomes " 9.50". Each column
    // then takes the wider of its two characters, so both texts fit during the roll.
    const int n = std::max(m_from.size(), m_to.size());
    const QString from = m_from.rightJustified(n, u' ');
    const QString to = m_to.rightJustified(n, u' ');
    int w = 0;
    for (int i = 0; i < n; ++i)
        w += std::max(cellWidth(from[i]), cellWidth(to[i]));
    const QMargins m = contentsMargins();
    return {w + m.left() + m.right() + 2, QFontMetrics(font()).height() + m.top() + m.bottom()};
}

void RollingDigits::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    const QFontMetrics fm(font());
    const int h = fm.height();
    const QRect area = contentsRect();
    const QRect line(area.left(), area.top() + (area.height() - h) / 2, area.width(), h);
    p.setClipRect(line);

    const bool rolling = m_progress < 1.0;
    const int n = std::max(m_from.size(), m_to.size());
    const QString from = m_from.rightJustified(n, u' ');
    const QString to = m_to.rightJustified(n, u' ');
    const int dir = m_up ? 1 : -1; // new digits come from below when growing

    // QRect::right() is the last pixel inside, hence the + 1. Cells are laid from the right edge
    // leftwards, which keeps the decimals in place when the amount gains a digit.
    int right = line.right() + 1;
    for (int i = n - 1; i >= 0; --i) {
        const QChar a = rolling ? from[i] : to[i];
        const QChar b = to[i];
        const int w = rolling ? std::max(cellWidth(a), cellWidth(b)) : cellWidth(b);
        const QRect cell(right - w, line.top(), w, h);
        right -= w;
        auto draw = [&](QChar c, qreal dy) {
            if (c != u' ')
                p.drawText(cell.translated(0, qRound(dy)), Qt::AlignCenter, QString(c));
        };
        if (a == b) {
            draw(b, 0);
        } else if (a.isDigit() && b.isDigit()) {
            // An odometer wheel: pass every digit between the old and the new one.
            const int da = a.digitValue(), db = b.digitValue();
            // The distance wraps at ten: 8 to 3 is 5 steps growing (8, 9, 0, 1, 2, 3) and also 5
            // shrinking (8, 7, 6, 5, 4, 3).
            const int steps = m_up ? (db - da + 10) % 10 : (da - db + 10) % 10;
            const qreal offset = m_progress * steps * h;
            for (int k = 0; k <= steps; ++k) {
                // The + 10 keeps the remainder from going negative: from 3 down five steps is (3 -
                // 5 + 10) % 10 = 8. Digit k sits k rows from the old one, so at full progress the
                // last one rests on the line.
                const int digit = (da + dir * k + 10) % 10;
                draw(QChar(u'0' + digit), dir * (k * h - offset));
            }
        } else {
            // A sign, a separator or a digit appearing or leaving slides by one row.
            draw(a, -dir * m_progress * h);
            draw(b, dir * (1.0 - m_progress) * h);
        }
    }
}

void RollingDigits::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(e);
}
