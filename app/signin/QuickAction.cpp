#include "QuickAction.h"

#include "shell/DynamicThemeManager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPointer>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {
QNetworkAccessManager *icons()
{
    static QNetworkAccessManager *nam = [] {
        auto *m = new QNetworkAccessManager(qApp);
        m->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);   // never fetched from elsewhere
        return m;
    }();
    return nam;
}
// Icons already fetched, drawn white.
QHash<QString, QPixmap> &iconCache()
{
    static QHash<QString, QPixmap> cache;
    return cache;
}

// The fraction of pixels that are not transparent.
double coverage(const QImage &img)
{
    const QImage a = img.convertToFormat(QImage::Format_ARGB32);
    qint64 opaque = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            opaque += qAlpha(a.pixel(x, y)) > 128;
    return a.isNull() ? 0.0 : double(opaque) / (qint64(a.width()) * a.height());
}

// Line icons become white shapes; a picture that fills its whole square (an
// icon with its own background) would become a white block, so it keeps its
// colours.
QPixmap whiten(const QPixmap &src)
{
    if (coverage(src.toImage()) > 0.6)
        return src;
    QPixmap out(src.size());
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.drawPixmap(0, 0, src);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(out.rect(), Qt::white);
    return out;
}
} // namespace

QuickAction::QuickAction(const QString &label, const QString &iconAddress, const QIcon &icon, QWidget *parent)
    : QAbstractButton(parent), m_icon(icon)
{
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    // Narrower than it would be where the row is short (three columns on a
    // 360 px phone): the caption wraps and shrinks, the badge stays whole.
    setMinimumSize(84, 112);
    QSizePolicy policy = sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Preferred);
    setSizePolicy(policy);
    if (iconAddress.isEmpty())
        return;
    if (iconCache().contains(iconAddress)) {
        m_picture = iconCache().value(iconAddress);
        return;
    }
    m_loading = true;
    QNetworkRequest request{QUrl(iconAddress)};
    request.setTransferTimeout(15000);
    QNetworkReply *reply = icons()->get(request);
    QPointer<QuickAction> self(this);
    connect(reply, &QNetworkReply::finished, reply, [self, reply, iconAddress] {
        reply->deleteLater();
        QImage img;
        if (reply->error() == QNetworkReply::NoError)
            img.loadFromData(reply->readAll());
        QPixmap pix;
        if (!img.isNull()) {
            pix = whiten(QPixmap::fromImage(img.scaled(112, 112, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
            iconCache().insert(iconAddress, pix);
        } else {
            qWarning().noquote() << "❌ Image load error:" << iconAddress << "-" << reply->errorString();
        }
        if (!self)
            return;
        self->m_loading = false;
        self->m_picture = pix;
        self->update();
    });
}

void QuickAction::setLabelSize(int points)
{
    m_labelSize = points;
    QFont f = font();
    f.setPointSize(points);
    // Room for two lines of the caption under the badge.
    setMinimumHeight(66 + 2 * QFontMetrics(f).lineSpacing() + 4);
    updateGeometry();
    update();
}

namespace {
// The widest run of the text that a line may not break (a word; in Thai,
// where words are not spaced, the line breaker finds them).
int widestUnbroken(const QString &text, const QFontMetrics &fm)
{
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    int widest = 0;
    int from = 0;
    while (lines.toNextBoundary() != -1) {
        const int to = lines.position();
        widest = std::max(widest, fm.horizontalAdvance(text.mid(from, to - from).trimmed()));
        from = to;
    }
    return widest;
}
} // namespace

QFont QuickAction::captionFont() const
{
    QFont f = font();
    f.setPointSize(m_labelSize);
    if (m_hovered)
        f.setBold(true);
    // A word cut at both sides reads worse than a smaller one, down to 70 %.
    const int room = width() - 4;
    const qreal least = m_labelSize * 0.7;
    while (f.pointSizeF() - 0.5 >= least && widestUnbroken(text(), QFontMetrics(f)) > room)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    return f;
}

void QuickAction::enterEvent(QEnterEvent *)
{
    m_hovered = true;
    update();
}

void QuickAction::leaveEvent(QEvent *)
{
    m_hovered = false;
    update();
}

void QuickAction::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const ThemeColors c = DynamicThemeManager::instance().colors();
    const QRectF badge(width() / 2.0 - 28, 4, 56, 56);
    // Shadow, then the badge.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawEllipse(badge.translated(0, 2));
    p.setBrush(m_hovered || isDown() ? c.primary : c.primary.darker(125));
    p.drawEllipse(badge);
    const QRectF inner = badge.adjusted(12, 12, -12, -12);
    if (!m_picture.isNull()) {
        p.drawPixmap(inner.toRect(), m_picture);
    } else if (!m_icon.isNull()) {
        p.drawPixmap(inner.toRect(), m_icon.pixmap(inner.size().toSize() * 2));
    } else if (m_loading) {
        p.setPen(QPen(Qt::white, 2));
        p.drawArc(inner.adjusted(2, 2, -2, -2), 0, 270 * 16);
    } else {
        // The plain menu glyph when the service's icon cannot be loaded.
        p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 3; ++i) {
            const double y = inner.top() + 6 + i * 8;
            p.drawLine(QPointF(inner.left() + 4, y), QPointF(inner.right() - 4, y));
        }
    }
    const QFont f = captionFont();
    p.setFont(f);
    const QRect textRect(2, 64, width() - 4, height() - 66);
    // At most two lines, cut with an ellipsis.
    const QFontMetrics fm(f);
    QString label = text();
    const QRect needed = fm.boundingRect(textRect, Qt::AlignHCenter | Qt::TextWordWrap, label);
    if (needed.height() > fm.lineSpacing() * 2)
        label = fm.elidedText(label, Qt::ElideRight, textRect.width() * 2 - fm.averageCharWidth() * 2);
    p.setPen(QColor(0, 0, 0, 40));
    p.drawText(textRect.translated(1, 1), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, label);
    p.setPen(m_hovered && m_icon.isNull() == false ? QColor(0x15, 0x65, 0xC0) : QColor(0x21, 0x21, 0x21));
    p.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, label);
}
