#include "CatalogueScreens.h"

#include "FoodMenu.h"

#include "shell/ScreenRegistry.h"

namespace catalogue {

void registerScreens()
{
    {
        screens::Entry e;
        e.menuCode = QStringLiteral("Product");
        e.opening = screens::Opening::Fade;
        e.open = [](const QStringList &, QWidget *parent) { return new FoodMenu(parent); };
        screens::add(e);
    }
}

} // namespace catalogue
