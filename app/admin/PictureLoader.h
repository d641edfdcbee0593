#pragma once
// Pictures of the service's picture folders, fetched over HTTP and kept for
// the screen's life; a picture that cannot be had is a null image.

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QUrl>

class QNetworkAccessManager;

class PictureLoader : public QObject
{
    Q_OBJECT
public:
    explicit PictureLoader(QObject *parent = nullptr);

    // The picture if it has arrived; asks for it otherwise (pictureReady follows).
    QImage picture(const QUrl &url);
    void clear();

signals:
    void pictureReady(const QUrl &url);

private:
    QNetworkAccessManager *m_nam = nullptr;
    QHash<QUrl, QImage> m_done;
    QSet<QUrl> m_pending;
};
