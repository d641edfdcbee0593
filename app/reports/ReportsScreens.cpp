/*
 * Registers the report screens with the screen registry, each under its code with a fade opening
 * and a function that builds a new screen whenever it is called.
 */
#include "ReportsScreens.h"

#include "BestSeat.h"
#include "DailySaleReport.h"
#include "LedgerList.h"
#include "OwnerView.h"
#include "MonthlySaleReport.h"
#include "ProductBestSeller.h"
#include "SaleReport.h"
#include "YearlySaleReport.h"

#include "shell/ScreenRegistry.h"

namespace reports {

namespace {

// Screen must be constructible from a parent widget alone, as the argument list passed on opening
// is ignored. A screen that needs those arguments has to register its own entry.
template <typename Screen>
void addFade(const char *code)
{
    screens::Entry e;
    e.menuCode = QString::fromLatin1(code);
    e.opening = screens::Opening::Fade;
    e.open = [](const QStringList &, QWidget *parent) -> QWidget * { return new Screen(parent); };
    screens::add(e);
}

} // namespace

void registerScreens()
{
    addFade<DailySaleReport>("DailySale");
    addFade<MonthlySaleReport>("MonthlySale");
    addFade<YearlySaleReport>("YearlySale");
    addFade<SaleReport>("SaleReport");
    addFade<BestSeat>("BestSeat");
    addFade<ProductBestSeller>("ProductBestSeller");
    addFade<LedgerList>("LedgerList");
    {
        // Opened from the dashboard's link, not from a menu entry.
        screens::Entry e;
        e.menuCode = screens::kOwnerView;
        e.opening = screens::Opening::Fade;
        e.open = [](const QStringList &, QWidget *parent) -> QWidget * { return new OwnerView(parent); };
        screens::add(e);
    }
}

} // namespace reports
