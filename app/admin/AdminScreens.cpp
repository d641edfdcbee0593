/*
 * Registers the administration pages with the screen registry, one entry for each menu code. The
 * menu code need not match the class: "Table" opens Seat.
 */
#include "AdminScreens.h"

#include "Customer.h"
#include "OrderType.h"
#include "OwnerInfo.h"
#include "PaymentType.h"
#include "Seat.h"
#include "UserAccount.h"
#include "UserGroup.h"
#include "Zone.h"

#include "shell/ScreenRegistry.h"

namespace admin {

namespace {
template <class Screen>
void addPage(const char *menuCode)
{
    screens::Entry e;
    e.menuCode = QString::fromLatin1(menuCode);
    e.opening = screens::Opening::Fade;
    // A new page is made at each opening and belongs to the given parent; the list of arguments is
    // ignored.
    e.open = [](const QStringList &, QWidget *parent) -> QWidget * { return new Screen(parent); };
    screens::add(e);
}
} // namespace

void registerScreens()
{
    addPage<OwnerInfo>("OwnerInfo");
    addPage<PaymentType>("PaymentType");
    addPage<UserGroup>("UserGroup");
    addPage<UserAccount>("UserAccount");
    addPage<Customer>("Customer");
    addPage<Zone>("Zone");
    addPage<Seat>("Table");
    addPage<OrderType>("OrderType");
}

} // namespace admin
