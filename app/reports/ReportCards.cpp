/*
 * Lays report rows out as equal tiles and paints them, with pictures that arrive later.
 * ReportCardView::setCards replaces the model's list, refits the grid and requests pictures not
 * asked for yet; each loaded one is kept by URL and triggers a repaint. The delegate reads the
 * cards straight from the model instead of going through data(). Painting and tap detection share
 * lineRect, so a line reacts exactly where it is drawn.
 */
#include "ReportCards.h"

#include "shell/Icons.h"

#include <algorithm>

#include <QApplication>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

namespace {

constexpr int kGap = 6;          // between cards
constexpr int kPad = 12;         // inside a card
constexpr int kRankWidth = 50;
constexpr int kPicture = 100;
constexpr int kPullDistance = 80;

// One manager serves every view and belongs to the application object, which must exist before the
// first call.
QNetworkAccessManager *pictureLoader()
{
    static QNetworkAccessManager *nam = [] {
        auto *m = new QNetworkAccessManager(qApp);
        m->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);   // never fetched from elsewhere
        return m;
    }();
    return nam;
}

QFont lineFont(const QFont &base, int points, bool bold)
{
    QFont f = base;
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

// The picture's side in a card `width` wide: smaller on a narrow card so
// that the lines keep the room their figures need, none when it would be a
// speck.
int pictureSide(const ReportCard &card, int width)
{
    constexpr int kTextRoom = 200;
    constexpr int kSmallest = 40;
    if (!card.hasPicture)
        return 0;
    // The three paddings lie left of the picture, between picture and text, and right of the text.
    const int beside = (card.rank > 0 ? kRankWidth : 0) + 3 * kPad;
    // With a rank, a width of 354 leaves 354 - 86 - 200 = 68 for the picture. A width of 320
    // leaves 34, below the smallest size, so the picture is dropped.
    const int side = std::min(kPicture, width - beside - kTextRoom);
    return side < kSmallest ? 0 : side;
}

// Must agree with where paint puts the rank block and the picture. A ranked card 354 wide gives 50
// + 12 + 68 + 12 = 142.
int textLeft(const ReportCard &card, int width)
{
    int x = kPad;
    if (card.rank > 0)
        x = kRankWidth + kPad;
    if (const int side = pictureSide(card, width); side > 0)
        x += side + kPad;
    return x;
}

} // namespace

void ReportCardModel::setCards(QList<ReportCard> cards)
{
    // The reset pair makes attached views drop their old indexes, so the list may change in length
    // and content at once.
    beginResetModel();
    m_cards = std::move(cards);
    endResetModel();
}

int ReportCardModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: items have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_cards.size());
}

QVariant ReportCardModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_cards.size())
        return {};
    const ReportCard &card = m_cards[index.row()];
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        QStringList parts;
        if (card.rank > 0)
            parts << QString::number(card.rank);
        for (const ReportCardLine &l : card.lines) {
            // Trimming removes the joining space when one side is empty, and a line with neither
            // side is left out.
            const QString text = (l.left + QLatin1Char(' ') + l.right).trimmed();
            if (!text.isEmpty())
                parts << text;
        }
        return parts.join(QLatin1Char('\n'));
    }
    return {};
}

ReportCardDelegate::ReportCardDelegate(ReportCardView *view)
    : QStyledItemDelegate(view)
    , m_view(view)
{
}

// Splits the card's inner height evenly among its lines. A cell 120 high with three lines has 114
// inside the gap, so each line gets (114 - 12) / 3 = 34. At least one line is assumed, which
// avoids dividing by zero for a card without lines.
QRect ReportCardDelegate::lineRect(const QRect &cardRect, const ReportCard &card, int line)
{
    const QRect inner = cardRect.adjusted(kGap / 2, kGap / 2, -kGap / 2, -kGap / 2);
    const int n = qMax(1, int(card.lines.size()));
    const int top = inner.top() + kPad / 2;
    const int h = (inner.height() - kPad) / n;
    const int left = inner.left() + textLeft(card, inner.width());
    return QRect(left, top + line * h, inner.right() - kPad - left, h);
}

QSize ReportCardDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return m_view->gridSize();
}

void ReportCardDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto &cards = m_view->cardModel()->cards();
    if (index.row() >= cards.size())
        return;
    const ReportCard &card = cards[index.row()];
    const QRect inner = option.rect.adjusted(kGap / 2, kGap / 2, -kGap / 2, -kGap / 2);
    // The clip, fonts and pens set below must not leak into the next card, which is painted with
    // the same painter.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(inner, 10, 10);
    p->fillPath(shape, QColor(255, 255, 255, 235));
    // Clipping to the rounded shape also rounds the outer corners of the rank block, which is
    // filled as a plain rectangle.
    p->setClipPath(shape);

    const QColor ink(0x21, 0x21, 0x21);
    if (card.rank > 0) {
        const QRect block(inner.left(), inner.top(), kRankWidth, inner.height());
        p->fillRect(block, QColor(0x83, 0x14, 0x2C));
        p->setPen(Qt::white);
        // Ranks of three or more digits use a smaller font because the block has a fixed width.
        p->setFont(lineFont(option.font, card.rank > 99 ? 14 : 20, true));
        p->drawText(block, Qt::AlignCenter, QString::number(card.rank));
    }
    if (const int side = pictureSide(card, inner.width()); side > 0) {
        const int x = inner.left() + (card.rank > 0 ? kRankWidth : 0) + kPad;
        const QRect box(x, inner.top() + (inner.height() - side) / 2, side, side);
        QPixmap pic = m_view->picture(card.picture);
        if (!pic.isNull()) {
            // Scales until the box is covered, then cuts out the middle. A 200 x 100 picture in a
            // 68 box becomes 136 x 68, and 34 pixels are dropped on each side.
            pic = pic.scaled(box.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            const QRect src((pic.width() - box.width()) / 2, (pic.height() - box.height()) / 2, box.width(),
                            box.height());
            p->drawPixmap(box, pic, src);
        } else {
            p->fillRect(box, QColor(0xEE, 0xEE, 0xEE));
            // The side is at least 40 here, so the mark is between 32 and 48.
            const int mark = std::min(48, side - 8);
            const QPixmap ph = Icons::pixmap(QStringLiteral("pizza"), QColor(0x9E, 0x9E, 0x9E), mark);
            p->drawPixmap(QRect(box.center() - QPoint(mark / 2, mark / 2), QSize(mark, mark)), ph);
        }
    }
    for (int i = 0; i < card.lines.size(); ++i) {
        const ReportCardLine &l = card.lines[i];
        const QRect r = lineRect(option.rect, card, i);
        if (!l.left.isEmpty()) {
            p->setFont(lineFont(option.font, l.pointSize, l.leftBold));
            // An explicit colour wins; without one, a clickable line gets the link blue and others
            // the normal ink.
            p->setPen(l.leftColor.isValid() ? l.leftColor : (l.clickable ? QColor(0x15, 0x65, 0xC0) : ink));
            // Measured with the painter's current font, so setFont has to come first.
            const QString text = QFontMetrics(p->font()).elidedText(l.left, Qt::ElideRight, r.width());
            p->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, text);
        }
        if (!l.right.isEmpty()) {
            p->setFont(lineFont(option.font, l.pointSize, l.rightBold));
            p->setPen(ink);
            p->drawText(r, Qt::AlignRight | Qt::AlignVCenter, l.right);
        }
    }
    p->restore();
}

ReportCardView::ReportCardView(int tileWidth, int tileHeight, QWidget *parent)
    : QListView(parent)
    , m_model(new ReportCardModel(this))
    , m_tileWidth(tileWidth)
    , m_tileHeight(tileHeight)
{
    setModel(m_model);
    setItemDelegate(new ReportCardDelegate(this));
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    // Icon mode would otherwise let the user drag the cards about.
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    setSpacing(0);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    updateGrid();
}

// The model must be filled first, since fetchPictures goes through its cards.
void ReportCardView::setCards(QList<ReportCard> cards)
{
    m_model->setCards(std::move(cards));
    updateGrid();
    fetchPictures();
}

int ReportCardView::columns() const
{
    // A view 800 wide with tiles of 360 has two columns; one narrower than a tile still has one.
    return qMax(1, width() / m_tileWidth);
}

void ReportCardView::updateGrid()
{
    // The icon-mode layout keeps room for a scroll bar and wraps a row that
    // fills the width exactly.
    const int w = viewport()->width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) - 2;
    const int cols = columns();
    // Shares the usable width among the columns, so tiles usually grow beyond their minimum. With
    // 742 usable and two columns each is 371 wide.
    setGridSize(QSize(qMax(1, w / cols), m_tileHeight));
    doItemsLayout();
}

void ReportCardView::resizeEvent(QResizeEvent *e)
{
    QListView::resizeEvent(e);
    updateGrid();
}

// Requests each URL at most once in the life of the view, failed ones included, so redrawing the
// same cards causes no new traffic.
void ReportCardView::fetchPictures()
{
    for (const ReportCard &card : m_model->cards()) {
        if (!card.hasPicture || card.picture.isEmpty() || m_requested.contains(card.picture))
            continue;
        // Marked before the reply is in, so that a second card with the same picture is skipped.
        m_requested.insert(card.picture, true);
        QNetworkRequest request(card.picture);
        request.setTransferTimeout(15000);
        QNetworkReply *reply = pictureLoader()->get(request);
        // A copy, because the card belongs to a list that the next setCards replaces.
        const QUrl url = card.picture;
        // The view as context: a reply after the view went touches nothing.
        connect(reply, &QNetworkReply::finished, this, [this, reply, url] {
            reply->deleteLater();
            QPixmap pix;
            if (reply->error() == QNetworkReply::NoError && pix.loadFromData(reply->readAll())) {
                m_pictures.insert(url, pix);
                viewport()->update();
            }
        });
        // The manager outlives the view, so a transfer still running has to be stopped explicitly.
        connect(this, &QObject::destroyed, reply, &QNetworkReply::abort);
    }
}

void ReportCardView::mousePressEvent(QMouseEvent *e)
{
    m_pressY = int(e->position().y());
    // A pull counts when it starts with the list at its very top; elsewhere the same drag is plain
    // scrolling.
    m_pulling = m_pullToReload && verticalScrollBar()->value() == verticalScrollBar()->minimum();
    QListView::mousePressEvent(e);
}

void ReportCardView::mouseMoveEvent(QMouseEvent *e)
{
    QListView::mouseMoveEvent(e);
}

void ReportCardView::mouseReleaseEvent(QMouseEvent *e)
{
    const int dy = m_pressY < 0 ? 0 : int(e->position().y()) - m_pressY;
    const bool pulled = m_pulling && dy >= kPullDistance;
    // Cleared before the base handler, which may emit clicked and run other code.
    m_pressY = -1;
    m_pulling = false;
    QListView::mouseReleaseEvent(e);
    if (pulled) {
        emit reloadRequested();
        return;
    }
    // More than 10 pixels of vertical movement is a drag, not a tap. A downward pull from the top
    // needs 80 to reload; anything between does nothing here.
    if (qAbs(dy) > 10)
        return;
    const QModelIndex index = indexAt(e->position().toPoint());
    if (!index.isValid())
        return;
    const ReportCard &card = m_model->cards()[index.row()];
    const QRect cardRect = visualRect(index);
    for (int i = 0; i < card.lines.size(); ++i) {
        if (card.lines[i].clickable && ReportCardDelegate::lineRect(cardRect, card, i).contains(e->position().toPoint())) {
            emit lineClicked(index.row(), i);
            // Leaves at once, as a slot may have replaced the cards that the reference points
            // into.
            return;
        }
    }
}
