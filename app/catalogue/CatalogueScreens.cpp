/*
 * Registers the catalogue's master lists with the screen registry, each under its menu code with a
 * function that builds the page.
 */
#include "CatalogueScreens.h"

#include "FoodMenu.h"

#include "shell/ScreenRegistry.h"

#include "Coupon.h"
#include "Department.h"
#include "Option.h"
#include "ProductType.h"
#include "Remark.h"

namespace catalogue {

namespace {
// A master list: a page that fades in, made without arguments.
template <class Screen>
void addMasterList(const char *menuCode)
{
    // Nothing is built here. The function ignores its argument list, so Screen needs a constructor
    // that takes just the parent.
    screens::add({QString::fromLatin1(menuCode), screens::Opening::Fade, {}, {}, screens::Right::None, false,
                  [](const QStringList &, QWidget *parent) -> QWidget * { return new Screen(parent); }});
}
} // namespace

void registerScreens()
{
    addMasterList<ProductType>("ProductType");
    addMasterList<Option>("Option");
    addMasterList<Department>("Department");
    addMasterList<Remark>("Remark");
    addMasterList<Coupon>("Coupon");
    // Here the menu code differs from the class name.
    addMasterList<FoodMenu>("Product");
}

} // namespace catalogue
