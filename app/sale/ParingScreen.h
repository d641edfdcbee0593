#pragma once
// The customer-display pairing page: a see-through page over the calling
// screen holding one card with the code, the shop's cloud identifier and
// service address, and the seconds left. It pops itself when the offer ends.

#include <QPixmap>
#include <QWidget>

class ParingScreenState;
class QLabel;

class ParingScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ParingScreen(QWidget *parent = nullptr);

    ParingScreenState *state() const { return m_state; }

protected:
    void showEvent(QShowEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void redraw();
    void closeDialog();

    ParingScreenState *m_state = nullptr;
    QLabel *m_cloud = nullptr;
    QLabel *m_server = nullptr;
    QLabel *m_code = nullptr;
    QLabel *m_remain = nullptr;
    QPixmap m_behind;   // the screen it was opened over, drawn dimmed
};
