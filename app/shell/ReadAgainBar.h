#pragma once
// A bar a screen shows where a list it needs could not be read: what failed
// and why, and a "Read again" button. Hidden while nothing failed. The screen
// keeps what it showed before (never an empty list in its place) and reads
// again when readAgain() is emitted.

#include <QFrame>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;

class ReadAgainBar : public QFrame
{
    Q_OBJECT
public:
    explicit ReadAgainBar(QWidget *parent = nullptr);

    // Shows the bar with `message` (the failed reads, already translated);
    // an empty message hides it.
    void showFailure(const QString &message);
    void clear() { showFailure(QString()); }
    // Where the message comes from: asked again on a language switch, so a
    // bar that stays on screen says it in the new language.
    void setSource(std::function<QString()> source) { m_source = std::move(source); }
    QString message() const;
    // While a read runs the button is off, so a tap never starts a second one.
    void setReading(bool reading);

    QPushButton *button() const { return m_button; }

signals:
    void readAgain();

protected:
    void changeEvent(QEvent *e) override;

private:
    void retranslate();

    void setMessage(const QString &message);

    QLabel *m_text;
    QPushButton *m_button;
    std::function<QString()> m_source;
};
