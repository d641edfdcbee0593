#include "AppSetting.h"

#include "Defaults.h"

#include <QSettings>
#include <variant>

AppSetting appSetting;

namespace {

enum class Group { System, Sale };

using Member = std::variant<QString AppSetting::*, bool AppSetting::*, int AppSetting::*>;

struct Field
{
    const char *name;
    const char *key;
    Member member;
    Group group;
    QString (*fallback)(); // default text for an absent key (text fields)
};

QString empty() { return {}; }
QString yes() { return QStringLiteral("Y"); }
QString no() { return QStringLiteral("N"); }
QString zero() { return QStringLiteral("0"); }

// Listed in the order the loaders read them.
const Field kFields[] = {
    {"serverName", "ServerName", &AppSetting::serverName, Group::System, [] { return defaults::serverName; }},
    {"serverType", "ServerType", &AppSetting::serverType, Group::System, [] { return QStringLiteral("C"); }},
    {"cloudID", "CloudID", &AppSetting::cloudID, Group::System, [] { return defaults::cloudId; }},
    {"ownerName", "OwnerName", &AppSetting::ownerName, Group::System, empty},
    {"crossPrintOrder", "CrossPrintOrder", &AppSetting::crossPrintOrder, Group::System, empty},
    {"crossPrintReceipt", "CrossPrintReceipt", &AppSetting::crossPrintReceipt, Group::System, empty},
    {"printReceiptPath", "PrintReceiptPath", &AppSetting::printReceiptPath, Group::System, [] { return QStringLiteral("NETWORK"); }},
    {"userGroup", "UserGroup", &AppSetting::userGroup, Group::System, empty},
    {"userLevel", "UserLevel", &AppSetting::userLevel, Group::System, empty},
    {"userName", "UserName", &AppSetting::userName, Group::System, empty},
    {"imageProfile", "imageProfile", &AppSetting::imageProfile, Group::System, empty},
    {"os", "OS", &AppSetting::os, Group::System, [] { return QStringLiteral("web"); }},
    {"deviceID", "DeviceID", &AppSetting::deviceID, Group::System, empty},
    {"deviceName", "DeviceName", &AppSetting::deviceName, Group::System, empty},
    {"deviceModel", "DeviceModel", &AppSetting::deviceModel, Group::System, empty},
    {"accessReceipt", "AccessReceipt", &AppSetting::accessReceipt, Group::System, no},
    {"accessOrder", "AccessOrder", &AppSetting::accessOrder, Group::System, no},
    {"cancelReceipt", "CancelReceipt", &AppSetting::cancelReceipt, Group::System, no},
    {"posID", "PosID", &AppSetting::posID, Group::System, empty},
    {"orderShowTable", "OrderShowTable", &AppSetting::orderShowTable, Group::System, empty},
    {"posPrintOrder", "pos_print_order", &AppSetting::posPrintOrder, Group::System, empty},
    {"posCheckoutShowKds", "pos_checkout_show_kds", &AppSetting::posCheckoutShowKds, Group::System, empty},
    {"receiptMixItem", "ReceiptMixItem", &AppSetting::receiptMixItem, Group::System, empty},
    {"openDrawer", "OpenDrawer", &AppSetting::openDrawer, Group::System, empty},
    {"languageCode", "languageCode", &AppSetting::languageCode, Group::System, [] { return QStringLiteral("th"); }},
    {"startUp", "StartUp", &AppSetting::startUp, Group::System, empty},
    {"startApp", "StartApp", &AppSetting::startApp, Group::System, no},

    {"showBarcodeInput", "ShowBarcodeInput", &AppSetting::showBarcodeInput, Group::Sale, nullptr},
    {"enableTTS", "EnableTTS", &AppSetting::enableTTS, Group::Sale, nullptr},
    {"mode", "Mode", &AppSetting::mode, Group::Sale, empty},
    {"defaultTableNo", "DefaultTableNo", &AppSetting::defaultTableNo, Group::Sale, empty},
    {"tableNo", "TableNo", &AppSetting::tableNo, Group::Sale, empty},
    {"tableName", "TableName", &AppSetting::tableName, Group::Sale, empty},
    {"customerCode", "CustomerCode", &AppSetting::customerCode, Group::Sale, empty},
    {"customerName", "CustomerName", &AppSetting::customerName, Group::Sale, empty},
    {"personQty", "PersonQty", &AppSetting::personQty, Group::Sale, nullptr},
    {"zoneID", "ZoneID", &AppSetting::zoneID, Group::Sale, empty},
    {"zoneDesc", "ZoneDesc", &AppSetting::zoneDesc, Group::Sale, empty},
    {"productType", "ProductType", &AppSetting::productType, Group::Sale, [] { return QStringLiteral("ALL"); }},
    {"optionView", "OptionView", &AppSetting::optionView, Group::Sale, [] { return QStringLiteral("GridView"); }},
    {"layoutView", "LayoutView", &AppSetting::layoutView, Group::Sale, [] { return QStringLiteral("FullMenu"); }},
    {"slideProduct", "SlideProduct", &AppSetting::slideProduct, Group::Sale, yes},
    {"discountPercent", "DiscountPercent", &AppSetting::discountPercent, Group::Sale, zero},
    {"serviceCharge", "ServiceCharge", &AppSetting::serviceCharge, Group::Sale, zero},
    {"taxType", "TaxType", &AppSetting::taxType, Group::Sale, no},
    {"taxRate", "TaxRate", &AppSetting::taxRate, Group::Sale, zero},
};

bool load(AppSetting &target, Group group)
{
    QSettings store;
    if (store.status() != QSettings::NoError)
        return false;
    AppSetting next = target; // fields change only when the whole read worked
    for (const Field &f : kFields) {
        if (f.group != group)
            continue;
        const QString key = QString::fromLatin1(f.key);
        const bool present = store.contains(key);
        const QVariant v = store.value(key);
        if (auto text = std::get_if<QString AppSetting::*>(&f.member)) {
            next.*(*text) = present ? v.toString() : f.fallback();
        } else if (auto flag = std::get_if<bool AppSetting::*>(&f.member)) {
            next.*(*flag) = present && v.toBool();
        } else if (auto whole = std::get_if<int AppSetting::*>(&f.member)) {
            bool ok = false;
            const int n = present ? v.toInt(&ok) : 0;
            next.*(*whole) = ok ? n : 0;
        }
    }
    if (store.status() != QSettings::NoError)
        return false;
    target = next;
    return true;
}

const Field *find(const QString &fieldName)
{
    for (const Field &f : kFields)
        if (fieldName == QLatin1String(f.name))
            return &f;
    return nullptr;
}

} // namespace

bool AppSetting::loadSystemConfig() { return load(*this, Group::System); }

bool AppSetting::loadSaleConfig() { return load(*this, Group::Sale); }

QString AppSetting::value(const QString &fieldName) const
{
    const Field *f = find(fieldName);
    if (!f)
        return {};
    if (auto text = std::get_if<QString AppSetting::*>(&f->member))
        return this->*(*text);
    if (auto flag = std::get_if<bool AppSetting::*>(&f->member))
        return this->*(*flag) ? QStringLiteral("true") : QStringLiteral("false");
    return QString::number(this->*std::get<int AppSetting::*>(f->member));
}

QStringList AppSetting::fieldNames()
{
    QStringList out;
    for (const Field &f : kFields)
        out << QString::fromLatin1(f.name);
    return out;
}

QString AppSetting::keyOf(const QString &fieldName)
{
    const Field *f = find(fieldName);
    return f ? QString::fromLatin1(f->key) : QString();
}
