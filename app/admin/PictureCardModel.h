#pragma once
// The cards of the administration grids (customers, user accounts, payment
// types): a title, an optional second line and a picture from the service or
// a fixed icon standing in for it.

#include "PictureCard.h"

#include <QAbstractListModel>
#include <QList>

class PictureLoader;

class PictureCardModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using Card = PictureCard;
    enum Roles { SubtitleRole = Qt::UserRole + 1, IconNameRole, PictureRole, HasPictureRole };

    explicit PictureCardModel(QObject *parent = nullptr);

    void setCards(const QList<Card> &cards);
    const QList<Card> &cards() const { return m_cards; }
    PictureLoader *loader() const { return m_loader; }
    void clearPictures();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // A model over a state's cards (state->cards()), renewed whenever `changed`
    // fires; `fetchAgain`: pictures are fetched anew with each renewal.
    template <class State, class Signal>
    static PictureCardModel *following(State *state, Signal changed, QObject *parent, bool fetchAgain = false);

private:
    QList<Card> m_cards;
    PictureLoader *m_loader = nullptr;
};

template <class State, class Signal>
PictureCardModel *PictureCardModel::following(State *state, Signal changed, QObject *parent, bool fetchAgain)
{
    auto *model = new PictureCardModel(parent);
    model->setCards(state->cards());
    QObject::connect(state, changed, model, [model, state, fetchAgain] {
        if (fetchAgain)
            model->clearPictures();
        model->setCards(state->cards());
    });
    return model;
}
