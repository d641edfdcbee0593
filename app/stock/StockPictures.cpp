/*
 * Keeps downloaded pictures in memory by address and fetches missing ones in the background. An
 * address moves from pending to either the cache or the failed set, and arrived() tells listeners
 * to ask again.
 */
#include "StockPictures.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

StockPictures &StockPictures::instance()
{
    static StockPictures *one = new StockPictures;
    return *one;
}

StockPictures::StockPictures() : m_net(new QNetworkAccessManager(this))
{
    m_net->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);   // a picture is never fetched from elsewhere
}

QPixmap StockPictures::get(const QString &url)
{
    if (url.isEmpty() || m_failed.contains(url))
        return {};
    const auto it = m_cache.constFind(url);
    if (it != m_cache.constEnd())
        return *it;
    // A fetch is already running, so repeated paints do not start another.
    if (m_pending.contains(url))
        return {};
    m_pending.insert(url);
    QNetworkRequest req{QUrl(url)};
    req.setTransferTimeout(15000);
    QNetworkReply *reply = m_net->get(req);
    connect(reply, &QNetworkReply::finished, this, [this, reply, url] {
        reply->deleteLater();
        m_pending.remove(url);
        QPixmap pic;
        if (reply->error() == QNetworkReply::NoError)
            pic.loadFromData(reply->readAll());
        if (pic.isNull()) {
            m_failed.insert(url);
            return;
        }
        // Stored before the signal, so a slot that calls get() at once finds the picture.
        m_cache.insert(url, pic);
        emit arrived(url);
    });
    return {};
}

void StockPictures::clear()
{
    // Pending addresses are kept: their replies are still running and will fill the cache when
    // they finish.
    m_cache.clear();
    m_failed.clear();
}
