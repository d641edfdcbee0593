#pragma once
// The card grids of the sales reports: a list model of cards (a few lines of
// left and right text, optionally a rank block and a picture), the delegate
// that paints them and the view that lays them out in as many columns as the
// width allows and reloads when pulled down.

#include <QAbstractListModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QListView>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QUrl>

struct ReportCardLine {
    // Every member has its default here: a line is written {left, right}
    // or {left} alone, and those left out take these.
    QString left = {};
    QString right = {};
    bool leftBold = false;
    bool rightBold = false;
    QColor leftColor = {};     // invalid: the card's text colour
    bool clickable = false;    // the only part of a card that reacts to a tap
    int pointSize = 12;
};

struct ReportCard {
    int rank = 0;              // 0: no rank block
    bool hasPicture = false;
    QUrl picture;              // empty or unloadable: the placeholder
    QList<ReportCardLine> lines;
};

class ReportCardModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { CardRole = Qt::UserRole + 1 };
    using QAbstractListModel::QAbstractListModel;

    void setCards(QList<ReportCard> cards);
    const QList<ReportCard> &cards() const { return m_cards; }

    int rowCount(const QModelIndex &parent = {}) const override;
    // DisplayRole: the card's lines as one text (for screen readers and tests).
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<ReportCard> m_cards;
};

class ReportCardView;

class ReportCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ReportCardDelegate(ReportCardView *view);
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Where a card's line lies inside the card's rectangle.
    static QRect lineRect(const QRect &cardRect, const ReportCard &card, int line);

private:
    ReportCardView *m_view;
};

class ReportCardView : public QListView
{
    Q_OBJECT
public:
    // tileWidth: the width a column needs; tileHeight: every card's height.
    ReportCardView(int tileWidth, int tileHeight, QWidget *parent = nullptr);

    void setCards(QList<ReportCard> cards);
    ReportCardModel *cardModel() const { return m_model; }
    int columns() const;
    int tileHeight() const { return m_tileHeight; }
    // Whether pulling down reloads (the daily, monthly, yearly and receipt lists).
    void setPullToReload(bool on) { m_pullToReload = on; }

    // The picture of a card once loaded; null while loading or when it failed.
    QPixmap picture(const QUrl &url) const { return m_pictures.value(url); }

signals:
    void lineClicked(int row, int line);
    void reloadRequested();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    void updateGrid();
    void fetchPictures();

    ReportCardModel *m_model;
    int m_tileWidth;
    int m_tileHeight;
    bool m_pullToReload = false;
    int m_pressY = -1;
    bool m_pulling = false;
    QHash<QUrl, QPixmap> m_pictures;
    QHash<QUrl, bool> m_requested;
};
