#pragma once
// One account: picture, user name, password (never shown), remark, status,
// start-up screen and the four access flags. It closes only once the account
// was stored; a refused save keeps everything as typed.

#include "UserAccountState.h"

#include <QDialog>

#include <qcoro/qcorotask.h>

class QCheckBox;
class QComboBox;
class QFileDialog;
class QLineEdit;
class QToolButton;

class UserAccountEditDialog : public QDialog
{
    Q_OBJECT
public:
    UserAccountEditDialog(UserAccountState *state, const UserAccountState::Account &account, QWidget *parent = nullptr);

    const UserAccountState::Account &account() const { return m_account; }
    QLineEdit *userNameField() const { return m_userName; }
    QLineEdit *passwordField() const { return m_password; }
    QLineEdit *remarkField() const { return m_remark; }
    QCheckBox *flag(const QString &labelKey) const;
    QComboBox *startupBox() const { return m_startup; }
    QToolButton *pictureButton() const { return m_picture; }

    // A picked picture file (the gallery's answer): scaled as the gallery
    // does, then refused only when still above the upload limit.
    bool takePicture(const QString &path);
    // The picture as it stands, with Close and "app.Change" (opens the picker).
    QDialog *showImagePreviewDialog();
    // The file picker; opened by the preview's Change.
    QFileDialog *pickPicture();
    QCoro::Task<bool> saveDialog();
    QCoro::Task<bool> deleteDialog();

private:
    void showPicture();

    UserAccountState *m_state;
    UserAccountState::Account m_account;
    bool m_working = false;
    QLineEdit *m_userName = nullptr, *m_password = nullptr, *m_remark = nullptr;
    QComboBox *m_startup = nullptr;
    QToolButton *m_picture = nullptr;
    QHash<QString, QCheckBox *> m_flags;
};
