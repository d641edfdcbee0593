#pragma once
// The cards of the administration grids (customers, user accounts, payment
// types): a title, an optional second line and a picture from the service or
// a fixed icon standing in for it.

#include <QAbstractListModel>
#include <QList>
#include <QUrl>

class PictureLoader;

class PictureCardModel : public QAbstractListModel
{
    Q_OBJECT
public:
    struct Card {
        QString title;
        QString subtitle;
        QUrl picture;        // empty: the icon stands alone
        QString iconName;    // shown while the picture is missing or cannot be had
    };
    enum Roles { SubtitleRole = Qt::UserRole + 1, IconNameRole, PictureRole, HasPictureRole };

    explicit PictureCardModel(QObject *parent = nullptr);

    void setCards(const QList<Card> &cards);
    const QList<Card> &cards() const { return m_cards; }
    PictureLoader *loader() const { return m_loader; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<Card> m_cards;
    PictureLoader *m_loader = nullptr;
};
