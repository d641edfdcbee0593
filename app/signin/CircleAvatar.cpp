/*
 * Draws a picture inside a circle and fetches it when given an address. setAddress drops the old
 * picture and starts a request on a network manager shared by the avatars; when the reply ends,
 * the widget repaints. Until then, or when loading fails, paintEvent draws the fallback or a
 * silhouette.
 */
#include "CircleAvatar.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>

namespace {
QNetworkAccessManager *pictures()
{
    static QNetworkAccessManager *nam = [] {
        auto *m = new QNetworkAccessManager(qApp);
        m->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);   // never fetched from elsewhere
        return m;
    }();
    return nam;
}
} // namespace

QPixmap assetPixmap(const QString &assetPath)
{
    const QString path = QStringLiteral(":/") + assetPath;
    if (!QFile::exists(path))
        return {};
    return QPixmap(path);
}

CircleAvatar::CircleAvatar(int diameter, QWidget *parent) : QWidget(parent), m_diameter(diameter)
{
    setFixedSize(diameter, diameter);
}

CircleAvatar::~CircleAvatar()
{
    if (m_reply)
        m_reply->abort();
}

void CircleAvatar::setFallback(const QPixmap &pixmap)
{
    m_fallback = pixmap;
    update();
}

void CircleAvatar::setAddress(const QString &address)
{
    // The same address is not fetched again while its picture is held or its request is under way.
    if (address == m_address && (!m_remote.isNull() || m_reply))
        return;
    m_address = address;
    m_remote = QPixmap();
    if (m_reply) {
        // Aborting makes the old reply finish at once; disconnecting first keeps its handler from
        // reporting a result for an address already replaced.
        m_reply->disconnect(this);
        m_reply->abort();
    }
    update();
    const QUrl url(address);
    if (address.isEmpty() || !url.isValid() || url.isRelative())
        return;
    QNetworkRequest request(url);
    request.setTransferTimeout(15000);
    QNetworkReply *reply = pictures()->get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        QPixmap p;
        if (reply->error() == QNetworkReply::NoError)
            p.loadFromData(reply->readAll());
        // An error, or data that is not a picture, leaves p null, so paintEvent goes back to the
        // fallback.
        m_remote = p;
        update();
        emit pictureLoaded(!p.isNull());
    });
}

void CircleAvatar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath circle;
    circle.addEllipse(r);
    p.fillPath(circle, QColor(0xEE, 0xEE, 0xEE));
    const QPixmap &pix = m_remote.isNull() ? m_fallback : m_remote;
    p.save();
    p.setClipPath(circle);
    if (!pix.isNull()) {
        // Cover the circle: scale to fill, crop the overflow.
        const QPixmap scaled = pix.scaled(r.size().toSize(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        const QPointF at(r.center().x() - scaled.width() / 2.0, r.center().y() - scaled.height() / 2.0);
        p.drawPixmap(at, scaled);
    } else {
        // A plain silhouette.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x9E, 0x9E, 0x9E));
        const double d = r.width();
        p.drawEllipse(QPointF(r.center().x(), r.top() + d * 0.38), d * 0.18, d * 0.18);
        p.drawEllipse(QPointF(r.center().x(), r.top() + d * 0.95), d * 0.36, d * 0.32);
    }
    p.restore();
    if (m_border > 0) {
        p.setPen(QPen(Qt::white, m_border));
        p.setBrush(Qt::NoBrush);
        // A pen straddles its path, so the ellipse is moved in by half the border: a border of 2
        // is inset by 1 and stays inside the circle.
        p.drawEllipse(r.adjusted(m_border / 2.0, m_border / 2.0, -m_border / 2.0, -m_border / 2.0));
    }
}
