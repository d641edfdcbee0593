#pragma once
// The stock card's filter: search text, product type, sort order and the
// below-minimum switch. The drop-down, the order and the box act at once.

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class StockCardState;

class StockCardFilterDialog : public QDialog
{
    Q_OBJECT
public:
    StockCardFilterDialog(StockCardState *state, QWidget *parent = nullptr);

    QLineEdit *searchField() const { return m_search; }
    QComboBox *typeBox() const { return m_type; }
    QCheckBox *minimumBox() const { return m_minimum; }
    QPushButton *ascending() const { return m_asc; }
    QPushButton *descending() const { return m_dsc; }
    QPushButton *searchButton() const { return m_searchButton; }

private:
    void refresh();
    StockCardState *m_state;
    QLineEdit *m_search = nullptr;
    QComboBox *m_type = nullptr;
    QPushButton *m_asc = nullptr;
    QPushButton *m_dsc = nullptr;
    QCheckBox *m_minimum = nullptr;
    QPushButton *m_searchButton = nullptr;
};
