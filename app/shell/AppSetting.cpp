/*
 * Ties each settings field to its preference key in one table and does the loading and the lookups
 * by name through it. The two loaders walk the table for their own group and copy the values from
 * a PreferenceStore into the object, while value() and keyOf() search it for one field name. A
 * field that has no row here is neither loaded nor found by name.
 */
#include "AppSetting.h"

#include "PreferenceStore.h"

#include <variant>

// Holds just the member defaults from the header until the loaders have run.
AppSetting appSetting;

namespace {

enum class Group { System, Sale };

// Pairs a field with its key. T is deduced from both pointers, so a row that ties a bool field to
// a text key does not compile.
template <typename T>
struct Bound
{
    T AppSetting::*member;
    const prefs::Key<T> *key;
};
using Binding = std::variant<Bound<QString>, Bound<bool>, Bound<int>>;

// One row of the table: the name is the text looked up, and the group decides which loader fills
// the field. A field of a type other than text, bool or int also needs its own alternative in
// Binding and its own branch in value().
struct Field
{
    const char *name;
    Binding binding;
    Group group;
};

// Listed in the order the loaders read them; defaults come with the keys.
const Field kFields[] = {
    {"serverName", Bound{&AppSetting::serverName, &prefs::ServerName}, Group::System},
    {"serverType", Bound{&AppSetting::serverType, &prefs::ServerType}, Group::System},
    {"cloudID", Bound{&AppSetting::cloudID, &prefs::CloudID}, Group::System},
    {"ownerName", Bound{&AppSetting::ownerName, &prefs::OwnerName}, Group::System},
    {"crossPrintOrder", Bound{&AppSetting::crossPrintOrder, &prefs::CrossPrintOrder}, Group::System},
    {"crossPrintReceipt", Bound{&AppSetting::crossPrintReceipt, &prefs::CrossPrintReceipt}, Group::System},
    {"printReceiptPath", Bound{&AppSetting::printReceiptPath, &prefs::PrintReceiptPath}, Group::System},
    {"userGroup", Bound{&AppSetting::userGroup, &prefs::UserGroup}, Group::System},
    {"userLevel", Bound{&AppSetting::userLevel, &prefs::UserLevel}, Group::System},
    {"userName", Bound{&AppSetting::userName, &prefs::UserName}, Group::System},
    {"imageProfile", Bound{&AppSetting::imageProfile, &prefs::imageProfile}, Group::System},
    {"os", Bound{&AppSetting::os, &prefs::OS}, Group::System},
    {"deviceID", Bound{&AppSetting::deviceID, &prefs::DeviceID}, Group::System},
    {"deviceName", Bound{&AppSetting::deviceName, &prefs::DeviceName}, Group::System},
    {"deviceModel", Bound{&AppSetting::deviceModel, &prefs::DeviceModel}, Group::System},
    {"accessReceipt", Bound{&AppSetting::accessReceipt, &prefs::AccessReceipt}, Group::System},
    {"accessOrder", Bound{&AppSetting::accessOrder, &prefs::AccessOrder}, Group::System},
    {"cancelReceipt", Bound{&AppSetting::cancelReceipt, &prefs::CancelReceipt}, Group::System},
    {"posID", Bound{&AppSetting::posID, &prefs::PosID}, Group::System},
    {"orderShowTable", Bound{&AppSetting::orderShowTable, &prefs::OrderShowTable}, Group::System},
    {"posPrintOrder", Bound{&AppSetting::posPrintOrder, &prefs::pos_print_order}, Group::System},
    {"posCheckoutShowKds", Bound{&AppSetting::posCheckoutShowKds, &prefs::pos_checkout_show_kds}, Group::System},
    {"receiptMixItem", Bound{&AppSetting::receiptMixItem, &prefs::ReceiptMixItem}, Group::System},
    {"openDrawer", Bound{&AppSetting::openDrawer, &prefs::OpenDrawer}, Group::System},
    {"languageCode", Bound{&AppSetting::languageCode, &prefs::languageCode}, Group::System},
    {"startUp", Bound{&AppSetting::startUp, &prefs::StartUp}, Group::System},
    {"startApp", Bound{&AppSetting::startApp, &prefs::StartApp}, Group::System},

    {"showBarcodeInput", Bound{&AppSetting::showBarcodeInput, &prefs::ShowBarcodeInput}, Group::Sale},
    {"enableTTS", Bound{&AppSetting::enableTTS, &prefs::EnableTTS}, Group::Sale},
    {"mode", Bound{&AppSetting::mode, &prefs::Mode}, Group::Sale},
    {"defaultTableNo", Bound{&AppSetting::defaultTableNo, &prefs::DefaultTableNo}, Group::Sale},
    {"tableNo", Bound{&AppSetting::tableNo, &prefs::TableNo}, Group::Sale},
    {"tableName", Bound{&AppSetting::tableName, &prefs::TableName}, Group::Sale},
    {"customerCode", Bound{&AppSetting::customerCode, &prefs::CustomerCode}, Group::Sale},
    {"customerName", Bound{&AppSetting::customerName, &prefs::CustomerName}, Group::Sale},
    {"personQty", Bound{&AppSetting::personQty, &prefs::PersonQty}, Group::Sale},
    {"zoneID", Bound{&AppSetting::zoneID, &prefs::ZoneID}, Group::Sale},
    {"zoneDesc", Bound{&AppSetting::zoneDesc, &prefs::ZoneDesc}, Group::Sale},
    {"productType", Bound{&AppSetting::productType, &prefs::ProductType}, Group::Sale},
    {"optionView", Bound{&AppSetting::optionView, &prefs::OptionView}, Group::Sale},
    {"layoutView", Bound{&AppSetting::layoutView, &prefs::LayoutView}, Group::Sale},
    {"slideProduct", Bound{&AppSetting::slideProduct, &prefs::SlideProduct}, Group::Sale},
    {"discountPercent", Bound{&AppSetting::discountPercent, &prefs::DiscountPercent}, Group::Sale},
    {"serviceCharge", Bound{&AppSetting::serviceCharge, &prefs::ServiceCharge}, Group::Sale},
    {"taxType", Bound{&AppSetting::taxType, &prefs::TaxType}, Group::Sale},
    {"taxRate", Bound{&AppSetting::taxRate, &prefs::TaxRate}, Group::Sale},
};

// Fills the fields of one group and leaves the other group's fields as they are, so a screen can
// reload the sale settings without touching the system ones.
bool load(AppSetting &target, Group group)
{
    // The store's view holds what was set in this run, written or not: a
    // value the disk refused is still the one in use (who is signed in, the
    // shop, the table), never a stale one from before.
    PreferenceStore store;
    for (const Field &f : kFields) {
        if (f.group != group)
            continue;
        // The generic lambda is instantiated for each Bound type, so the store is read with the
        // key's own type and nothing is converted through text.
        std::visit([&](const auto &b) { target.*(b.member) = store.get(*b.key); }, f.binding);
    }
    // The problem is asked for after the loop: when this returns false, the fields have been
    // assigned all the same.
    return store.problem().isEmpty();
}

// A linear, case-sensitive search: "posID" is found, "PosID" is not. The pointer leads into the
// static table, so it stays valid and must not be deleted.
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
    // get_if gives null when the row holds another type, so the checks fall through from text to
    // bool to int.
    if (auto text = std::get_if<Bound<QString>>(&f->binding))
        return this->*(text->member);
    // Flags come back as the words "true" and "false", unlike text settings such as
    // crossPrintOrder, whose default is "N".
    if (auto flag = std::get_if<Bound<bool>>(&f->binding))
        return this->*(flag->member) ? QStringLiteral("true") : QStringLiteral("false");
    // Only int is left here, so a personQty of 4 gives "4". std::get throws if the row holds a
    // type that no branch above has handled.
    return QString::number(this->*(std::get<Bound<int>>(f->binding).member));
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
    // An unknown name gives a null QString. The lambda returns a QString for every alternative
    // because std::visit needs one common return type.
    return f ? std::visit([](const auto &b) { return QString::fromLatin1(b.key->name); }, f->binding) : QString();
}
