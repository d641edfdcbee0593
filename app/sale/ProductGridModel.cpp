/*
 * Feeds a Qt view one row per product: the name as text and tooltip, the picture as decoration,
 * with a heart drawn over favorites. Pictures are requested by address when the view reads the
 * decoration, and the cache's loaded signal later refreshes the rows whose pictureUrl matches. New
 * products or a new picture size reset the whole model, while a favorite flag refreshes just its
 * row.
 */
#include "ProductGridModel.h"

#include "PictureCache.h"

#include "shell/AppSetting.h"

#include <QPainter>

ProductGridModel::ProductGridModel(QObject *parent) : QAbstractListModel(parent)
{
    // The scan goes on after a match, since several products may share one picture.
    connect(&PictureCache::instance(), &PictureCache::loaded, this, [this](const QString &url) {
        for (int i = 0; i < m_products.size(); ++i)
            if (pictureUrl(m_products.at(i)) == url)
                emit dataChanged(index(i), index(i), {Qt::DecorationRole});
    });
}

double ProductGridModel::productImageSize(const QString &deviceClass, double w)
{
    if (deviceClass == QLatin1String("Mobile"))
        return w > 500 ? w / 5 : 140;
    // The bounds are exclusive, so a wider class starts with a smaller tile: 1023 gives about 146,
    // 1024 gives 128.
    if (w < 1024)
        return w / 7;
    if (w < 1440)
        return w / 8;
    if (w < 1920)
        return w / 9;
    if (w < 2560)
        return w / 10;
    return w / 11;
}

void ProductGridModel::setProducts(const QList<myAPI::Product> &products)
{
    beginResetModel();
    m_products = products;
    endResetModel();
}

void ProductGridModel::setFavorites(int i, const QString &flag)
{
    if (i < 0 || i >= m_products.size())
        return;
    m_products[i].favorites = flag;
    emit dataChanged(index(i), index(i));
}

void ProductGridModel::setPictureSize(const QSize &size)
{
    // An unchanged size must not reset the model, which would cost the view its selection and
    // current item.
    if (size == m_pictureSize)
        return;
    beginResetModel();
    m_pictureSize = size;
    endResetModel();
}

int ProductGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_products.size());
}

QString ProductGridModel::pictureUrl(const myAPI::Product &p) const
{
    if (p.productImageFile.isEmpty())
        return {};
    return appSetting.serverName + QStringLiteral("/Restaurant/Data/") + appSetting.cloudID
           + QStringLiteral("/Images/Product/") + p.productImageFile;
}

QVariant ProductGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_products.size())
        return {};
    const auto &p = m_products.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return p.name;
    case Qt::ToolTipRole:
        return p.name;
    case Qt::DecorationRole: {
        // Painting on this copy detaches it from the shared pixmap data, so the heart never
        // reaches the cached picture.
        QPixmap pm = PictureCache::instance().picture(pictureUrl(p), m_pictureSize, PictureCache::Placeholder::Food);
        if (p.favorites == QLatin1String("1")) {
            QPainter painter(&pm);
            painter.setRenderHint(QPainter::Antialiasing);
            // A picture 120 wide gets a heart size of 20; under 84 the minimum of 14 holds.
            const int s = std::max(14, m_pictureSize.width() / 6);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0xE5, 0x39, 0x35));
            painter.setFont(QFont(painter.font().family(), s * 3 / 4));
            painter.setPen(QColor(0xE5, 0x39, 0x35));
            painter.drawText(QRect(pm.width() - s - 4, 2, s + 2, s + 2), Qt::AlignCenter, QStringLiteral("♥"));
        }
        return pm;
    }
    default:
        return {};
    }
}
