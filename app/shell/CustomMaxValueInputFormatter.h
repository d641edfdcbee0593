#pragma once
#include <QString>
#include <QValidator>

// Caps a whole-number input at 9999. Used after a digits-only filter and a
// length limit, so the text it sees is empty or digits.
class CustomMaxValueInputFormatter : public QValidator
{
    Q_OBJECT
public:
    struct Value
    {
        QString text;
        int cursor;
        bool operator==(const Value &) const = default;
    };

    explicit CustomMaxValueInputFormatter(QObject *parent = nullptr) : QValidator(parent) {}

    // A line edit takes one validator: with this on, it also refuses
    // anything but digits, as the digits-only filter in front of it would.
    void setDigitsOnly(bool on) { m_digitsOnly = on; }

    // The new value unchanged when empty or below 10000, otherwise "9999"
    // with the caret at 3.
    static Value formatEditUpdate(const Value &oldValue, const Value &newValue);

    State validate(QString &input, int &pos) const override;

private:
    bool m_digitsOnly = false;
};
