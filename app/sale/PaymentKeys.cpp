/*
 * Builds the payment keypad's buttons and decides when a tap gets through. A key holds its own
 * copy of the keypad mode, starting in Receive, so setMode has to be called on it whenever the
 * mode changes. The acceptance rules themselves sit in PaymentState, and the answer is used twice:
 * to enable the button and again at the click, before the callback runs. The Pay key also runs a
 * timer that drives its painted highlight.
 */
#include "PaymentKeys.h"

#include "PaymentState.h"
#include "shell/Icons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

NumberPress::NumberPress(const QString &key, std::function<void(const QString &)> onPress, QWidget *parent)
    : QPushButton(parent), m_key(key), m_mode(PaymentState::Receive)
{
    setObjectName(QStringLiteral("key_") + (key.isEmpty() ? QStringLiteral("blank") : key));
    // Without focus a tapped key does not become the target of later keyboard input, such as Space
    // pressing it again.
    setFocusPolicy(Qt::NoFocus);
    setMinimumSize(64, 52);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QFont f = font();
    // "00" and "000" must fit a key of the narrowest dialog.
    f.setPointSize(key.size() > 2 ? 14 : key.size() > 1 ? 17 : 20);
    setFont(f);
    // The theme's button padding would leave a 64-wide key no room for "000".
    setStyleSheet(QStringLiteral("QPushButton { padding: 0px; }"));
    if (key == QStringLiteral("⌫")) {
        setIcon(Icons::icon(QStringLiteral("backspace"), palette().color(QPalette::ButtonText), 28));
        setIconSize(QSize(28, 28));
        setToolTip(qtTrId("payment.Backspace"));
        setAccessibleName(qtTrId("payment.Backspace"));
    } else if (key.isEmpty()) {
        setAccessibleName(qtTrId("payment.BlankKey"));
    } else {
        setText(key);
        setAccessibleName(key == QLatin1String("C") ? qtTrId("payment.ClearKey") : key);
    }
    // The rule is asked again at the click, so an enabled button alone is not enough. An empty
    // callback is skipped, because calling an empty std::function throws.
    connect(this, &QPushButton::clicked, this, [this, onPress] {
        if (isDisable() && onPress)
            onPress(m_key);
    });
}

void NumberPress::setMode(const QString &mode)
{
    m_mode = mode;
    setEnabled(isDisable());
}

bool NumberPress::isDisable() const
{
    return PaymentState::numberKeyAccepts(m_key, m_mode);
}

CommandPress::CommandPress(const QString &caption, const QString &icon, const QString &highlight,
                           std::function<void()> onPress, QWidget *parent)
    : QToolButton(parent), m_highlight(highlight), m_mode(PaymentState::Receive)
{
    setFocusPolicy(Qt::NoFocus);
    setMinimumSize(64, 64);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QFont f = font();
    f.setPointSize(9);
    setFont(f);
    setText(caption);
    setAccessibleName(caption.isEmpty() ? qtTrId("payment.BlankKey") : caption);
    if (!caption.isEmpty() && !icon.isEmpty()) {
        setIcon(Icons::icon(icon, highlight == QLatin1String("Y") ? Qt::white : palette().color(QPalette::ButtonText), 22));
        setIconSize(QSize(22, 22));
    }
    if (highlight == QLatin1String("Y")) {
        setObjectName(QStringLiteral("payKey"));
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] {
            // The phase runs 0, 4, up to 196 and wraps: 50 ticks of 60 ms, about three seconds a
            // sweep.
            m_phase = (m_phase + 4) % 200;
            update();
        });
        timer->start(60);
    }
    connect(this, &QToolButton::clicked, this, [this, onPress] {
        if (isDisable() && onPress)
            onPress();
    });
}

void CommandPress::setMode(const QString &mode)
{
    m_mode = mode;
    setEnabled(isDisable());
}

// True means the key takes taps: in ChangeAmount that leaves Pay alone.
bool CommandPress::isDisable() const
{
    return PaymentState::commandKeyAccepts(m_highlight == QLatin1String("Y"), m_mode);
}

void CommandPress::paintEvent(QPaintEvent *e)
{
    // The normal button is painted first, so the band lies over its icon and text.
    QToolButton::paintEvent(e);
    if (m_highlight != QLatin1String("Y") || !isEnabled())
        return;
    // A soft band of light sweeping across the Pay key.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The band's start moves from left of the key to beyond its right edge. On a key 100 wide,
    // phase 0 gives -50, phase 50 gives 0 and phase 196 gives 146.
    const qreal x = width() * (m_phase / 100.0 - 0.5);
    QLinearGradient g(x, 0, x + width() * 0.4, height());
    g.setColorAt(0, QColor(255, 255, 255, 0));
    g.setColorAt(0.5, QColor(255, 255, 255, 70));
    g.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(rect().adjusted(2, 2, -2, -2), g);
}
