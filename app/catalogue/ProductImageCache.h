#pragma once
// The process-wide cache of product pictures fetched by address. A picture
// asked for once is fetched once; a changed picture has a new address (its
// "?v=" suffix), and the old copy can be dropped by its address.

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

class ProductImageCache : public QObject
{
    Q_OBJECT
public:
    static ProductImageCache *instance();

    // The picture if it is here; otherwise starts fetching it (loaded() follows).
    // A null image while loading or when it could not be loaded (failed() says which).
    QImage image(const QString &url);
    bool failed(const QString &url) const { return m_failed.contains(url); }
    void drop(const QString &url);

signals:
    void loaded(const QString &url);

private:
    explicit ProductImageCache(QObject *parent = nullptr);
    QHash<QString, QImage> m_images;
    QSet<QString> m_loading;
    QSet<QString> m_failed;
};
