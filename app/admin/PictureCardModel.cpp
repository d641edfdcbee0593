/*
 * Serves a flat list of cards to a view and gets their pictures from a PictureLoader on demand. A
 * view asking for a picture role sets off the download and gets a null image at first; when the
 * loader reports the URL, the affected rows are announced as changed and the view asks again.
 */
#include "PictureCardModel.h"

#include "PictureLoader.h"

#include <QImage>

PictureCardModel::PictureCardModel(QObject *parent) : QAbstractListModel(parent), m_loader(new PictureLoader(this))
{
    connect(m_loader, &PictureLoader::pictureReady, this, [this](const QUrl &url) {
        // The search runs through the whole list because several cards may share one URL. Both
        // roles are named, as a picture's arrival changes them together.
        for (int i = 0; i < m_cards.size(); ++i) {
            if (m_cards[i].picture == url)
                emit dataChanged(index(i), index(i), {PictureRole, HasPictureRole});
        }
    });
}

void PictureCardModel::setCards(const QList<Card> &cards)
{
    beginResetModel();
    m_cards = cards;
    endResetModel();
}

void PictureCardModel::clearPictures()
{
    m_loader->clear();
}

int PictureCardModel::rowCount(const QModelIndex &parent) const
{
    // Items have no children; a list model must answer 0 for a valid parent.
    return parent.isValid() ? 0 : int(m_cards.size());
}

QVariant PictureCardModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_cards.size())
        return {};
    const Card &c = m_cards[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return c.title;
    case SubtitleRole:
        return c.subtitle;
    case IconNameRole:
        return c.iconName;
    case PictureRole:
        return m_loader->picture(c.picture);
    case HasPictureRole:
        // This goes through picture() too, so merely asking whether there is a picture can start
        // its download.
        return !m_loader->picture(c.picture).isNull();
    default:
        return {};
    }
}
