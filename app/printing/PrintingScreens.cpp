/*
 * Adds five entries to the screen registry, each pairing a menu code with default arguments and a
 * function that builds the widget on its parent. Nothing is built here; a widget comes into being
 * when its open function is called. The three bill layouts share one class and differ in their
 * second argument.
 */
#include "PrintingScreens.h"

#include "OrderFormat.h"
#include "PrinterSetting.h"
#include "ReceiptFormat.h"

#include "shell/ScreenRegistry.h"

namespace printing {

void registerScreens()
{
    screens::Entry printers;
    printers.menuCode = QStringLiteral("Printers");
    printers.opening = screens::Opening::Fade;
    printers.args = QStringList{QStringLiteral("NETWORK")};
    printers.open = [](const QStringList &args, QWidget *parent) -> QWidget * {
        // The fallback repeats the default, for a caller that passes an empty list.
        return new PrinterSetting(args.value(0, QStringLiteral("NETWORK")), parent);
    };
    screens::add(printers);

    screens::Entry order;
    order.menuCode = QStringLiteral("OrderFormat");
    order.opening = screens::Opening::Dialog;
    order.args = QStringList{QStringLiteral("58")};
    order.open = [](const QStringList &args, QWidget *parent) -> QWidget * {
        return new OrderFormat(args.value(0, QStringLiteral("58")), parent);
    };
    screens::add(order);

    // The bill layouts: receipts, counter-sale bills and check lists.
    const QList<std::pair<QString, QString>> bills{{QStringLiteral("ReceiptFormat"), QStringLiteral("RECEIPT")},
                                                   {QStringLiteral("PosFormat"), QStringLiteral("POS")},
                                                   {QStringLiteral("CheckListFormat"), QStringLiteral("CHECK")}};
    for (const auto &[code, docType] : bills) {
        screens::Entry e;
        e.menuCode = code;
        e.opening = screens::Opening::Dialog;
        e.args = QStringList{QStringLiteral("58"), docType};
        // Captures nothing: the document type comes in through args, so with its default arguments
        // PosFormat opens with 58 and POS.
        e.open = [](const QStringList &args, QWidget *parent) -> QWidget * {
            return new ReceiptFormat(args.value(0, QStringLiteral("58")), args.value(1), parent);
        };
        screens::add(e);
    }
}

} // namespace printing
