#pragma once
// The title row of the stock screens: a back button, the title and icon
// buttons, on the current palette's primary colour.

#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

class StockTitleBar : public QWidget
{
    Q_OBJECT
public:
    StockTitleBar(const QString &title, QWidget *parent = nullptr);

    // Lays out a stock screen: the background frame filling `screen`, this
    // bar on top, and *column, under the bar, for the body.
    static StockTitleBar *frame(QWidget *screen, const QString &title, QVBoxLayout **column);

    // An icon button whose tooltip (and accessible name) is the translation of tooltipId.
    QToolButton *addAction(const QString &icon, const char *tooltipId, std::function<void()> action);
    QToolButton *backButton() const { return m_back; }
    void setTitle(const QString &title);

signals:
    void backClicked();

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QHBoxLayout *m_layout = nullptr;
    QLabel *m_title = nullptr;
    QToolButton *m_back = nullptr;
};

// A short note in the toolkit's plain look at the bottom of `context`'s window.
void showPlainSnack(QWidget *context, const QString &text, int ms = 3000);
