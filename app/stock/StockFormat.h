#pragma once
// Stock document types and the display forms of stock quantities and amounts.

#include <QDate>
#include <QString>

class StockFormat
{
public:
    // The label of a document type: "app." + the code for the seven stock
    // codes, any other code as it stands.
    static QString updateTypeDesc(const QString &code);
    // The movement badge's label: only SIP, SIM and SDM are translated.
    static QString getDocTypeDescription(const QString &code);
    // The stock card's rules (documents/StockTypes.h), for the screens.
    // SIP, SIR and SIM add to the on-hand quantity (green badge).
    static bool isAdditionType(const QString &code);
    static double calculateAfterQty(double before, double qty, const QString &code);
    // The on-hand direction an adjustment of this type posts: "I" or "D".
    static QString directionOf(const QString &docType);

    // A decimal text as a number; missing or not a number gives 0.
    static double toNumber(const QString &text, bool *ok = nullptr);
    // "##,###": grouped whole numbers; a fractional quantity keeps its
    // decimals (2.5 stays 2.5) rather than collapsing to 0.
    static QString quantity(double value);
    static QString quantity(const QString &text) { return quantity(toNumber(text)); }
    // "##,###.00": grouped, two decimals, no digit before the point below 1.
    static QString amount(double value);
    static QString amount(const QString &text) { return amount(toNumber(text)); }

    // A document date as the service writes it ("yyyy-MM-dd HH:mm:ss" or
    // "yyyy-MM-dd"); today when empty or unreadable.
    static QDate parseDocDate(const QString &text, const QDate &today = QDate::currentDate());
    static QString dmy(const QDate &d);             // dd-MM-yyyy
    // dd-MM-yyyy to yyyy-MM-dd; "" unless the text has exactly three parts.
    static QString dmyToYmd(const QString &text);
};
