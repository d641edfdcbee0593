#pragma once
// The options of a new cart line: exactly six names ("" when empty) and six
// charges ("0" when empty); slot k is option slot k + 1 of the line.

#include <QStringList>

struct OrderItemOption {
    QStringList optionNames = QStringList(6, QString());
    QStringList optionValues = QStringList(6, QStringLiteral("0"));
    bool operator==(const OrderItemOption &) const = default;
};
