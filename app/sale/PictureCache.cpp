/*
 * Serves pictures by address from memory and starts a download on the first request for an unknown
 * one, returning a drawn placeholder meanwhile. An address moves from m_pending to either m_images
 * or m_failed, and loaded() tells callers to ask again.
 */
#include "PictureCache.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>

PictureCache &PictureCache::instance()
{
    static PictureCache *cache = new PictureCache(QCoreApplication::instance());
    return *cache;
}

PictureCache::PictureCache(QObject *parent) : QObject(parent), m_net(new QNetworkAccessManager(this))
{
    m_net->setTransferTimeout(15000);
    m_net->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);   // never fetched from elsewhere
}

QPixmap PictureCache::placeholder(const QSize &size, Placeholder kind)
{
    QPixmap pm(size);
    pm.fill(QColor(0xEE, 0xEE, 0xEE));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const int s = std::min(size.width(), size.height());
    const QRectF box((size.width() - s * 0.6) / 2, (size.height() - s * 0.6) / 2, s * 0.6, s * 0.6);
    // The pen scales with the shorter side but never drops below 2: a side of 100 gives 5, a side
    // of 30 gives 2.
    p.setPen(QPen(QColor(0x9E, 0x9E, 0x9E), std::max(2, s / 20)));
    if (kind == Placeholder::Person) {
        // A circle crossed by a bar.
        p.drawEllipse(box);
        p.drawLine(box.topRight(), box.bottomLeft());
    } else {
        // A plate with a fork beside it.
        p.drawEllipse(box.adjusted(box.width() * 0.1, box.height() * 0.1, -box.width() * 0.1, -box.height() * 0.1));
        p.drawEllipse(box.adjusted(box.width() * 0.3, box.height() * 0.3, -box.width() * 0.3, -box.height() * 0.3));
    }
    return pm;
}

QPixmap PictureCache::picture(const QString &url, const QSize &size, Placeholder kind)
{
    if (url.isEmpty() || m_failed.contains(url))
        return placeholder(size, kind);
    const auto it = m_images.constFind(url);
    if (it != m_images.constEnd()) {
        // The picture is scaled to cover the size and its middle cut out: 200x100 for a 50x50 tile
        // becomes 100x50, cropped from x = 25.
        const QImage scaled = it->scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        const QRect crop((scaled.width() - size.width()) / 2, (scaled.height() - size.height()) / 2, size.width(),
                         size.height());
        return QPixmap::fromImage(scaled.copy(crop));
    }
    // Repeated calls while a download runs, for instance from repaints, do not start another one.
    if (!m_pending.contains(url)) {
        m_pending.insert(url);
        QNetworkReply *reply = m_net->get(QNetworkRequest(QUrl(url)));
        connect(reply, &QNetworkReply::finished, this, [this, reply, url] {
            reply->deleteLater();
            m_pending.remove(url);
            QImage img;
            if (reply->error() == QNetworkReply::NoError)
                img.loadFromData(reply->readAll());
            if (img.isNull())
                m_failed.insert(url);
            else
                m_images.insert(url, img);
            // Sent after success and failure alike, once the outcome is stored, so a slot calling
            // picture() gets the final answer.
            emit loaded(url);
        });
    }
    return placeholder(size, kind);
}
