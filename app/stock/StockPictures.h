#pragma once
// Product pictures fetched over HTTP once and kept for the session. A picture
// that cannot be loaded stays missing and is not asked for again.

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QSet>

class QNetworkAccessManager;

class StockPictures : public QObject
{
    Q_OBJECT
public:
    static StockPictures &instance();
    // The picture when it is here; otherwise a null pixmap, and the fetch starts.
    QPixmap get(const QString &url);
    void clear();

signals:
    void arrived(const QString &url);

private:
    StockPictures();
    QNetworkAccessManager *m_net = nullptr;
    QHash<QString, QPixmap> m_cache;
    QSet<QString> m_pending;
    QSet<QString> m_failed;
};
