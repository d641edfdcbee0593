#pragma once
// A grid of picture cards: as many columns as whole column widths fit
// (at least one), each card its picture or icon at the left or top and its
// texts beside or below it.

#include <QListView>

class PictureCardView : public QListView
{
    Q_OBJECT
public:
    enum class Shape { Row, Tile };  // picture left of the texts, or above them

    PictureCardView(Shape shape, int columnWidth, int cardHeight, int pictureSize, QWidget *parent = nullptr);

    static int columnsFor(int width, int columnWidth);
    int columns() const;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void updateGrid();
    Shape m_shape;
    int m_columnWidth;
    int m_cardHeight;
    int m_pictureSize;
};
