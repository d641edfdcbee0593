/*
 * Takes the filter by value, lets the user edit it through the widgets and offers the outcome
 * through copy(); the caller's own filter is not touched here.
 */
#pragma once
// The product search's filter, on a working copy that only Apply hands back.

#include "StockAdjustSearchState.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QRadioButton;

class StockSearchFilterDialog : public QDialog
{
    Q_OBJECT
public:
    StockSearchFilterDialog(StockAdjustSearchState::FilterCopy copy, QWidget *parent = nullptr);
    // Returns the edits so far, even after a rejection, so check the dialog's result first.
    StockAdjustSearchState::FilterCopy copy() const { return m_copy; }

    QComboBox *typeBox() const { return m_type; }
    QRadioButton *ascending() const { return m_asc; }
    QRadioButton *descending() const { return m_dsc; }
    QCheckBox *minimumBox() const { return m_minimum; }

private:
    StockAdjustSearchState::FilterCopy m_copy;
    // These widgets are children of the dialog and go with it.
    QComboBox *m_type = nullptr;
    QRadioButton *m_asc = nullptr;
    QRadioButton *m_dsc = nullptr;
    QCheckBox *m_minimum = nullptr;
};
