/*
 * Enters the three stock screens in the screen registry under their menu codes, each with a fade.
 * An opener runs when its screen is asked for and makes a new widget under the parent it is
 * handed.
 */
#include "StockScreens.h"

#include "StockAdjust.h"
#include "StockCard.h"
#include "StockTrans.h"

#include "shell/ScreenRegistry.h"

namespace stock {

void registerScreens()
{
    const auto page = [](const char *code, screens::Opener open) {
        screens::Entry e;
        e.menuCode = QString::fromLatin1(code);
        e.opening = screens::Opening::Fade;
        e.open = std::move(open);
        screens::add(e);
    };
    // The openers leave the argument list unnamed: whatever is passed there has no effect on these
    // screens.
    page("StockCard", [](const QStringList &, QWidget *parent) -> QWidget * { return new StockCard(parent); });
    page("StockAdjust", [](const QStringList &, QWidget *parent) -> QWidget * { return new StockAdjust(parent); });
    page("StockTrans", [](const QStringList &, QWidget *parent) -> QWidget * { return new StockTrans(parent); });
}

} // namespace stock
