#pragma once
// The user account grid: a tile per account with its picture and user name.

#include <QWidget>

#include <qcoro/qcorotask.h>

class PictureCardView;
class UserAccountEditDialog;
class UserAccountState;

class UserAccount : public QWidget
{
    Q_OBJECT
public:
    explicit UserAccount(QWidget *parent = nullptr);

    UserAccountState *state() const { return m_state; }
    PictureCardView *view() const { return m_view; }
    // Reads the start-up choices of the account's group and opens the editor (-1: a new account).
    QCoro::Task<UserAccountEditDialog *> doEditItem(int index);

private:
    UserAccountState *m_state = nullptr;
    PictureCardView *m_view = nullptr;
    bool m_opening = false;
};
