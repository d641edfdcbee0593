#pragma once
// The stock documents of a range of days; a tap shows one with its lines.

#include <QDate>
#include <QWidget>

class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;
class StockTitleBar;
class StockTransState;

class StockTrans : public QWidget
{
    Q_OBJECT
public:
    explicit StockTrans(QWidget *parent = nullptr);

    StockTransState *state() const { return m_state; }
    QListView *documentList() const { return m_list; }
    QPushButton *fromCard() const { return m_from; }
    QPushButton *toCard() const { return m_to; }
    // The dialog holding the document view of a row.
    QWidget *openDocument(int row);

private:
    void showDates();
    void showDocuments();
    StockTransState *m_state;
    StockTitleBar *m_title = nullptr;
    QPushButton *m_from = nullptr;
    QPushButton *m_to = nullptr;
    QStackedWidget *m_body = nullptr;
    QListView *m_list = nullptr;
    QDate m_pickedFrom;
    QDate m_pickedTo;
};
