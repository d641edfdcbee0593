/*
 * Declares the widget for one product item, tying a StockCardDetailState to the labels, movement
 * list, model and delegate that present it. Callers get the state and some of the child widgets as
 * plain pointers.
 */
#pragma once
// One product item: its on-hand value and its movements over a range of days.

#include <QWidget>

// Only pointers to these types appear here, so their names are enough. A caller that uses what a
// getter returns needs the full header.
class QLabel;
class QListView;
class QStackedWidget;
class StockCardDetailState;
class StockMovementDelegate;
class StockMovementModel;
class StockTitleBar;

class StockCardDetail : public QWidget
{
    Q_OBJECT
public:
    StockCardDetail(QString recordID, QString item, QString productName, QString productTypeName,
                    QString imageUrl, QWidget *parent = nullptr);

    StockCardDetailState *state() const { return m_state; }
    QListView *movementList() const { return m_list; }
    QLabel *onHandLabel() const { return m_onHand; }
    QLabel *historyHeading() const { return m_heading; }
    // The date-range dialog (not modal, deletes itself on close).
    QWidget *showDateFilterDialog();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void showInfo();
    void showMovements();
    // It has no default value, unlike the widget pointers below, so the constructor has to set it
    // before anything reads state().
    StockCardDetailState *m_state;
    QString m_imageUrl;
    StockTitleBar *m_title = nullptr;
    QStackedWidget *m_body = nullptr;
    QWidget *m_picture = nullptr;
    QLabel *m_onHand = nullptr;
    QLabel *m_cost = nullptr;
    QLabel *m_price = nullptr;
    QLabel *m_totalCost = nullptr;
    QLabel *m_totalValue = nullptr;
    QLabel *m_heading = nullptr;
    QLabel *m_none = nullptr;
    QListView *m_list = nullptr;
    StockMovementModel *m_model = nullptr;
    StockMovementDelegate *m_delegate = nullptr;
};
