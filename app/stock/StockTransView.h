#pragma once
// One stock document: the header as the list passed it and its lines.

#include <QWidget>

class QLabel;
class QStackedWidget;
class QVBoxLayout;
class StockTransViewState;

class StockTransView : public QWidget
{
    Q_OBJECT
public:
    StockTransView(QString typeLabel, QString docNo, QString docRefer, QString date, QString userName,
                   QWidget *parent = nullptr);
    StockTransViewState *state() const { return m_state; }
    QLabel *itemsHeading() const { return m_heading; }

signals:
    void closeRequested();

private:
    void showLines();
    StockTransViewState *m_state;
    QStackedWidget *m_body = nullptr;
    QVBoxLayout *m_lines = nullptr;
    QLabel *m_heading = nullptr;
};
