#pragma once
#include <QListView>

class ReorderListModel;

// The cards of a master list: one white card per row with its text and, when
// the model is reorderable, a drag handle on the right. Rows are dragged to a
// new place with the mouse or by touch (Alt+Up / Alt+Down move the current
// row from the keyboard); the model reports the move. A click on a card
// reports its row.
class ReorderListView : public QListView
{
    Q_OBJECT
public:
    explicit ReorderListView(ReorderListModel *model, QWidget *parent = nullptr);

    ReorderListModel *listModel() const { return m_model; }
    // Applies the model's reorderable switch to the view's drag settings.
    void refreshDragMode();

signals:
    void rowClicked(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    ReorderListModel *m_model = nullptr;
};
