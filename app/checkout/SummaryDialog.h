#pragma once
// The frame of the read-only summary dialogs: a title bar whose close button
// is the only way out, a sub-title, the rows and a footer with the total
// handed in. Placed at the right-hand side of the window.

#include "SummaryRowsModel.h"

#include <QDialog>

class ElidedLabel;
class QLabel;
class QTableView;
class ReadAgainBar;
class TitleDialogClose;

class SummaryDialog : public QDialog
{
    Q_OBJECT
public:
    SummaryRowsModel *rowsModel() const { return m_model; }
    QString subTitle() const;
    QString footerText() const;      // the total as shown
    QString failureText() const;     // "" unless the rows could not be read
    TitleDialogClose *titleBar() const { return m_title; }

protected:
    SummaryDialog(const QString &title, int maxHeight, QWidget *parent);
    void setSubTitle(const QString &text);
    void setFooter(const QString &total);
    void setRows(QList<SummaryRow> rows);
    // The rows' read failure as told (the read named and why), shown with
    // "Read again" until read: the state binds it (bindReadAgain).
    ReadAgainBar *readAgainBar() const { return m_failure; }
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    TitleDialogClose *m_title;
    ElidedLabel *m_subTitle;
    QTableView *m_view;
    SummaryRowsModel *m_model;
    ReadAgainBar *m_failure;
    QLabel *m_footerLeft;
    QLabel *m_footerRight;
};
