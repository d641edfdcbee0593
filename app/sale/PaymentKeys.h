#pragma once
// The payment keypad's two kinds of key. Each knows whether it takes taps in
// the keypad's current mode and is drawn dimmed when it does not.

#include <QPushButton>
#include <QToolButton>
#include <QString>

#include <functional>

class NumberPress : public QPushButton
{
    Q_OBJECT
public:
    NumberPress(const QString &key, std::function<void(const QString &)> onPress, QWidget *parent = nullptr);
    void setMode(const QString &mode);
    // True when the key takes taps (the key "C" always does).
    bool isDisable() const;
    QString key() const { return m_key; }

private:
    QString m_key;
    QString m_mode;
};

class CommandPress : public QToolButton
{
    Q_OBJECT
public:
    // highlight "Y": the Pay key, drawn with a moving highlight.
    CommandPress(const QString &caption, const QString &icon, const QString &highlight,
                 std::function<void()> onPress, QWidget *parent = nullptr);
    void setMode(const QString &mode);
    bool isDisable() const;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QString m_highlight;
    QString m_mode;
    int m_phase = 0;
};
