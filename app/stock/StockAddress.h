#pragma once
// Where the stock screens post and find pictures, from the preference store.

#include "client/ApiCore.h"

#include <QString>

namespace StockAddress {
QString serverName();
QString cloudId();
// ServerName + "/" + prfAppRoot + "/" + prfBaseVer + "/" (the stock card and
// its detail), with their 15 s time-out.
myAPI::PostOptions cardOptions();
// ServerName + "/Restaurant/Data/" + cloud + "/Images/Product/".
QString productPictureBase();
} // namespace StockAddress
