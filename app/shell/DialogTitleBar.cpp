/*
 * Lays out a caption followed by icon buttons and paints the coloured strip behind them.
 * Subclasses fill it from their constructors through the protected setters. Each button carries
 * its translation id as a property, which serves both to find the button and to translate its
 * tooltip again. The background colour is looked up at each paint, so a theme change needs no more
 * than a repaint.
 */
#include "DialogTitleBar.h"

#include "DynamicThemeManager.h"
#include "Icons.h"
#include "Navigator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace {
const char *kTooltipId = "tooltipId";
}

DialogTitleBar::DialogTitleBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DialogTitleBar"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(10, 0, 10, 0);
    m_layout->setSpacing(0);
    m_caption = new ElidedLabel(QString(), this);
    m_caption->setObjectName(QStringLiteral("caption"));
    QFont f = m_caption->font();
    f.setPointSize(16);
    m_caption->setFont(f);
    m_caption->setMinimumHeight(44);
    // The stretch gives the caption all spare width, which pushes the buttons to the right end.
    m_layout->addWidget(m_caption, 1);
    connect(&DynamicThemeManager::instance(), &DynamicThemeManager::changed, this,
            qOverload<>(&QWidget::update));
}

void DialogTitleBar::setCaption(const QString &text, ElidedLabel::Overflow overflow)
{
    m_caption->setText(text);
    m_caption->setOverflow(overflow);
    if (overflow == ElidedLabel::Overflow::None) {
        // Caption and buttons pushed to the two ends.
        m_layout->setStretchFactor(m_caption, 0);
        // Index 1 is just after the caption only while nothing has been inserted before it, so an
        // indent must not be set earlier in this mode. Each call with None adds another stretch.
        m_layout->insertStretch(1, 1);
    }
}

QToolButton *DialogTitleBar::addButton(const QString &icon, const char *tooltipId, Callback action, int iconSize)
{
    auto *b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(tooltipId));
    // Keeps the id itself, since the tooltip holds only the translated text and cannot be looked
    // up again after a language change.
    b->setProperty(kTooltipId, QString::fromLatin1(tooltipId));
    b->setToolTip(qtTrId(tooltipId));
    b->setAccessibleName(b->toolTip()); // an icon-only button is known by its tooltip
    b->setIcon(Icons::icon(icon, Qt::white, iconSize));
    b->setIconSize(QSize(iconSize, iconSize));
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QToolButton { padding: 6px; border-radius: 20px; background: transparent; }"
                                    "QToolButton:hover { background: rgba(255,255,255,40); }"));
    connect(b, &QToolButton::clicked, this, [action] {
        // An empty callback is allowed; the button then does nothing.
        if (action)
            action();
    });
    m_layout->addWidget(b);
    return b;
}

void DialogTitleBar::setPadding(int horizontal, int vertical)
{
    m_layout->setContentsMargins(horizontal, vertical, horizontal, vertical);
}

void DialogTitleBar::setCaptionIndent(int px)
{
    // Goes in front of the caption and adds to the left margin and to any earlier indent.
    m_layout->insertSpacing(0, px);
}

DialogTitleBar::Callback DialogTitleBar::closer()
{
    // The returned function may be copied and kept longer than the bar, so it holds a guarded
    // pointer and does nothing once the bar is gone.
    QPointer<DialogTitleBar> self(this);
    return [self] {
        if (self)
            closeRoute(self);
    };
}

QToolButton *DialogTitleBar::button(const QString &tooltipId) const
{
    for (QToolButton *b : buttons())
        if (b->property(kTooltipId).toString() == tooltipId)
            return b;
    return nullptr;
}

QList<QToolButton *> DialogTitleBar::buttons() const
{
    // Direct children only, so tool buttons nested inside other child widgets are not counted.
    return findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly);
}

QColor DialogTitleBar::background() const
{
    return m_fixedColor ? *m_fixedColor : DynamicThemeManager::instance().colors().light;
}

void DialogTitleBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_topRadius > 0) {
        const QRectF r = rect();
        const qreal k = m_topRadius;
        QPainterPath path;
        // Runs from the bottom left up and round to the bottom right. Only the upper corners are
        // curved, with the corner point itself as control point; the lower edge stays square to
        // meet the content below.
        path.moveTo(r.bottomLeft());
        path.lineTo(r.left(), r.top() + k);
        path.quadTo(r.topLeft(), QPointF(r.left() + k, r.top()));
        path.lineTo(r.right() - k, r.top());
        path.quadTo(r.topRight(), QPointF(r.right(), r.top() + k));
        path.lineTo(r.bottomRight());
        path.closeSubpath();
        p.fillPath(path, background());
    } else {
        p.fillRect(rect(), background());
    }
}

void DialogTitleBar::changeEvent(QEvent *e)
{
    // Qt sends this event when a translator is installed or removed, and the ids stored by
    // addButton() give the new texts.
    if (e->type() == QEvent::LanguageChange)
        for (QToolButton *b : buttons()) {
            b->setToolTip(qtTrId(b->property(kTooltipId).toString().toLatin1().constData()));
            b->setAccessibleName(b->toolTip());
        }
    QWidget::changeEvent(e);
}
