/*
 * Lets a row be dragged sideways and swaps it for a confirmation bar once the drag is long enough.
 * An event filter on the child and its descendants tracks press, move and release; placeChild()
 * shifts the child, paintEvent() fills the strip it uncovers, and releaseSwipe() either snaps it
 * back or calls setShowConfirm(true). While the bar is shown the filter stands aside, until
 * setShowConfirm(false) brings the row back.
 */
#include "ConfirmDismissible.h"

#include "Icons.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace {
const QColor kWine = QColor::fromRgba(0xFF9B4F5C);

// The confirmation bar paints its own colour: a palette colour gives way to
// the app's style sheet, which drew the bar white on a white list.
class ConfirmBarFill : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), kWine); }
};

// White icon buttons with a light ring, so they read as buttons on the bar
// without a pointer hovering over them (a finger never hovers).
const char *const kBarButtonStyle =
    "QToolButton { background: rgba(255,255,255,40); border: 1px solid rgba(255,255,255,170);"
    " border-radius: 20px; padding: 7px; }"
    " QToolButton:hover, QToolButton:pressed { background: rgba(255,255,255,90); }";
} // namespace

ConfirmDismissible::ConfirmDismissible(QWidget *child, std::function<void()> onDelete, QWidget *parent)
    : QWidget(parent), m_child(child), m_onDelete(std::move(onDelete))
{
    setObjectName(QStringLiteral("ConfirmDismissible"));
    m_child->setParent(this);
    watch(m_child);

    m_bar = new ConfirmBarFill(this);
    m_bar->setObjectName(QStringLiteral("confirmBar"));
    auto *row = new QHBoxLayout(m_bar);
    row->setContentsMargins(20, 2, 12, 2);
    row->setSpacing(12);
    row->addStretch();
    m_close = new QToolButton(m_bar);
    m_close->setObjectName(QStringLiteral("close"));
    m_close->setIcon(Icons::icon(QStringLiteral("close"), Qt::white, 24));
    m_close->setToolTip(qtTrId("app.Close"));
    m_close->setAccessibleName(m_close->toolTip());
    m_delete = new QToolButton(m_bar);
    m_delete->setObjectName(QStringLiteral("delete"));
    m_delete->setIcon(Icons::icon(QStringLiteral("delete"), Qt::white, 24));
    m_delete->setToolTip(qtTrId("app.Delete"));
    m_delete->setAccessibleName(m_delete->toolTip());
    for (QToolButton *b : {m_close, m_delete}) {
        b->setIconSize(QSize(24, 24));
        b->setAutoRaise(true);
        b->setStyleSheet(QLatin1String(kBarButtonStyle));
        row->addWidget(b);
    }
    m_bar->hide();
    connect(m_close, &QToolButton::clicked, this, [this] { setShowConfirm(false); });
    connect(m_delete, &QToolButton::clicked, this, [this] {
        // The callback may be empty. It runs before the bar closes, so one that removes this row
        // must defer the deletion: setShowConfirm() still works on the row afterwards.
        if (m_onDelete)
            m_onDelete();
        setShowConfirm(false);
    });
}

QSize ConfirmDismissible::sizeHint() const
{
    // The bar's buttons are finger-sized; a short row grows to hold them.
    QSize s = m_child->sizeHint();
    if (m_showConfirm)
        s = s.expandedTo(m_bar->sizeHint());
    return s;
}

// Descendants need the filter too: a nested button accepts the mouse press, and its parents then
// never see it. Widgets added to the child later are not covered.
void ConfirmDismissible::watch(QWidget *w)
{
    w->installEventFilter(this);
    for (QWidget *c : w->findChildren<QWidget *>())
        c->installEventFilter(this);
}

void ConfirmDismissible::setShowConfirm(bool on)
{
    m_showConfirm = on;
    m_child->setVisible(!on);
    m_bar->setVisible(on);
    // Undoes the swipe's shift, so the row is in place when it shows again.
    placeChild(0);
    // sizeHint() depends on which of the two is shown, so the layout has to ask again.
    updateGeometry();
}

// On a row 400 wide the threshold is 160: a `dx` of -160 opens the bar, -159 snaps the row back.
void ConfirmDismissible::releaseSwipe(int dx)
{
    // Swipes towards the end do nothing; the row itself always stays.
    if (dx < 0 && -dx >= width() * kThreshold)
        setShowConfirm(true);
    else
        placeChild(0);
}

// Moves the child without changing its size, keeps the bar over the whole row and repaints the
// strip uncovered. The offset is remembered for paintEvent() and resizeEvent().
void ConfirmDismissible::placeChild(int offset)
{
    m_offset = offset;
    m_child->setGeometry(offset, 0, width(), height());
    m_bar->setGeometry(rect());
    update();
}

// Takes the new size but keeps the offset of a swipe in progress.
void ConfirmDismissible::resizeEvent(QResizeEvent *) { placeChild(m_offset); }

void ConfirmDismissible::paintEvent(QPaintEvent *)
{
    // Only a child shifted to the left uncovers the band, and the confirmation bar paints itself.
    if (m_offset >= 0 || m_showConfirm)
        return;
    if (m_closeMark.isNull()) {
        m_closeMark = Icons::pixmap(QStringLiteral("close"), Qt::white, 24);
        m_deleteMark = Icons::pixmap(QStringLiteral("delete"), Qt::white, 24);
    }
    QPainter p(this);
    paintSwipeBand(p, rect(), m_closeMark, m_deleteMark);
}

void ConfirmDismissible::paintSwipeBand(QPainter &p, const QRect &r, const QPixmap &endMark,
                                        const QPixmap &nextMark, const QPixmap &startMark)
{
    p.fillRect(r, kWine);
    // Centres the 24 px icons: in a band 48 high from y 0 they sit at y 12.
    const int y = r.y() + (r.height() - 24) / 2;
    if (!startMark.isNull())
        p.drawPixmap(r.x() + 20, y, startMark);
    // In a band 300 wide from x 0 the end mark is drawn at 256 and the next one at 224, leaving 8
    // px between them.
    const int endX = r.x() + r.width() - 20 - 24;
    p.drawPixmap(endX, y, endMark);
    if (!nextMark.isNull())
        p.drawPixmap(endX - 8 - 24, y, nextMark);
}

bool ConfirmDismissible::eventFilter(QObject *, QEvent *e)
{
    if (m_showConfirm)
        return false;
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(e);
        // Measured in this widget's coordinates, because the child that receives the events moves
        // with the drag and its own coordinates move along.
        m_pressX = int(mapFromGlobal(me->globalPosition()).x());
        m_dragging = true;
        break;
    }
    case QEvent::MouseMove:
        if (m_dragging) {
            auto *me = static_cast<QMouseEvent *>(e);
            const int dx = int(mapFromGlobal(me->globalPosition()).x()) - m_pressX;
            // Up to 8 px of travel still counts as a tap and the event goes on to the child; from
            // -9 the row follows the pointer and the move is consumed.
            if (dx < -8) {
                placeChild(qMin(0, dx));
                return true;
            }
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_dragging) {
            m_dragging = false;
            auto *me = static_cast<QMouseEvent *>(e);
            const int dx = int(mapFromGlobal(me->globalPosition()).x()) - m_pressX;
            // Consuming the release keeps a swipe that began on a button from clicking it as well.
            if (dx < -8) {
                releaseSwipe(dx);
                return true;
            }
            // Pulled back to within 8 px, or moved the other way: the row returns to its place and
            // the child gets the release.
            placeChild(0);
        }
        break;
    default:
        break;
    }
    return false;
}
