/*
 * Fetches pictures by URL and keeps them in memory. picture() answers at once, with the stored
 * image or a null one while the download runs, and pictureReady tells when to ask again.
 */
#include "PictureLoader.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>

PictureLoader::PictureLoader(QObject *parent) : QObject(parent), m_nam(new QNetworkAccessManager(this))
{
    m_nam->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);   // a picture is never fetched from elsewhere
}

QImage PictureLoader::picture(const QUrl &url)
{
    if (!url.isValid() || url.isEmpty())
        return QImage();
    if (m_done.contains(url))
        return m_done.value(url);
    // Views ask again with each repaint; the pending set keeps that to one request per URL.
    if (!m_pending.contains(url)) {
        m_pending.insert(url);
        QNetworkRequest request(url);
        request.setTransferTimeout(15000);
        QNetworkReply *reply = m_nam->get(request);
        connect(reply, &QNetworkReply::finished, this, [this, reply, url] {
            reply->deleteLater();
            QImage image;
            if (reply->error() == QNetworkReply::NoError)
                image.loadFromData(reply->readAll());
            m_pending.remove(url);
            // A failed, timed out or undecodable picture is stored as a null image, so it is not
            // requested again until clear(). The entry is in place before the signal, because a
            // receiver may call picture() from it.
            m_done.insert(url, image);
            emit pictureReady(url);
        });
    }
    return QImage();
}

void PictureLoader::clear()
{
    // Running downloads stay pending and store their result when they finish.
    m_done.clear();
}
