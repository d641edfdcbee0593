#pragma once
// Pictures from the service, fetched once per address and kept for the
// process; a placeholder stands in until (or unless) the picture arrives.

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QSet>

class QNetworkAccessManager;

class PictureCache : public QObject
{
    Q_OBJECT
public:
    enum class Placeholder { Food, Person };
    static PictureCache &instance();
    // The picture scaled to fill `size`, or the placeholder while it loads or
    // when it cannot be loaded. An empty address gives the placeholder.
    QPixmap picture(const QString &url, const QSize &size, Placeholder placeholder);
    static QPixmap placeholder(const QSize &size, Placeholder kind);

signals:
    void loaded(const QString &url);

private:
    explicit PictureCache(QObject *parent = nullptr);
    QNetworkAccessManager *m_net;
    QHash<QString, QImage> m_images;
    QSet<QString> m_pending;
    QSet<QString> m_failed;
};
