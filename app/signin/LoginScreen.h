/*
 * Declares the sign-in widget, which owns its LoginScreenState and keeps pointers to the child
 * widgets it rewrites when that state changes. Users of the screen reach its data and actions
 * through state().
 */
#pragma once
#include <QDateTime>
#include <QWidget>

class LoginScreenState;
class CircleAvatar;
class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QFrame;
class QDialog;

// The sign-in screen: the page of the "/home" route.
class LoginScreen : public QWidget
{
    Q_OBJECT
public:
    explicit LoginScreen(QWidget *parent = nullptr);
    ~LoginScreen() override;

    LoginScreenState *state() const { return m_state; }
    // Opens the terms dialog; returns it (already shown).
    QDialog *showTermsDialog();
    // Replaces this screen with the server settings screen.
    void openServerSettings();

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void keyPressEvent(QKeyEvent *) override;
    void changeEvent(QEvent *) override;

private:
    void buildUi();
    void redraw();
    void retranslate();
    void onSignedIn();

    // A child of this screen, made in the constructor's initializer list, so it is there before
    // any widget is built.
    LoginScreenState *m_state;
    QBoxLayout *m_cardLayout = nullptr;
    QFrame *m_card = nullptr;
    CircleAvatar *m_avatar = nullptr;
    QLabel *m_title = nullptr;
    QLineEdit *m_user = nullptr;
    QLineEdit *m_password = nullptr;
    QCheckBox *m_remember = nullptr;
    QLabel *m_secureNote = nullptr;
    QPushButton *m_login = nullptr;
    QLabel *m_terms = nullptr;
    QToolButton *m_language = nullptr;
    QToolButton *m_server = nullptr;
    QWidget *m_busyLayer = nullptr;
    QLabel *m_busyText = nullptr;
    QLabel *m_busyHint = nullptr;
    // Null while no progress dialog is open.
    QDialog *m_progress = nullptr;
    QDateTime m_lastBackPress;
    // Set by the first signedIn() and not cleared again; later ones are ignored.
    bool m_leaving = false;
};
