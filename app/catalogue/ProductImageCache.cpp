/*
 * Hands out product pictures by address, starting a download on the first request and announcing
 * its end with loaded(). An address is in the pictures, the loading set or the failed set, which
 * keeps repeated requests from starting more downloads.
 */
#include "ProductImageCache.h"

#include "client/ProductEditApi.h"

#include <QCoreApplication>
#include <QPointer>

ProductImageCache::ProductImageCache(QObject *parent)
    : QObject(parent)
{
}

ProductImageCache *ProductImageCache::instance()
{
    static QPointer<ProductImageCache> cache;
    if (!cache)
        cache = new ProductImageCache(QCoreApplication::instance());
    return cache;
}

QImage ProductImageCache::image(const QString &url)
{
    if (const auto it = m_images.constFind(url); it != m_images.constEnd())
        return *it;
    // A failed address is not tried again until drop() clears it.
    if (m_loading.contains(url) || m_failed.contains(url))
        return {};
    m_loading.insert(url);
    QPointer<ProductImageCache> self(this);
    myAPI::downloadImage(url).then([self, url](std::optional<QByteArray> bytes) {
        if (!self)
            return;
        self->m_loading.remove(url);
        QImage img;
        if (bytes && img.loadFromData(*bytes) && !img.isNull())
            self->m_images.insert(url, img);
        else
            self->m_failed.insert(url);
        // Sent after a failure too, so listeners must be ready for a null image.
        emit self->loaded(url);
    });
    return {};
}

void ProductImageCache::drop(const QString &url)
{
    m_images.remove(url);
    m_failed.remove(url);
}
