/*
 * Declares the preferences from one macro table, in which a row gives type, name and fallback.
 * Expanding the table turns each row into a typed Key object, and get() takes such a key, asks
 * storedValue() for its name and falls back when nothing is stored. The key's type thus decides
 * what the caller receives, and a misspelt key fails to compile instead of reading an absent
 * setting. Names built at run time cannot be rows; they hang under a Group. AnyKey carries the
 * same facts without the template type, for code that handles keys in a loop.
 */
#pragma once
// Every preference of the terminal, once: its type, the key it is stored
// under and the value an absent key gives. Read and write them only through
// these keys (PreferenceStore.h); the key text is the identifier, so a
// terminal's existing preference file keeps reading the same values.

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <optional>

namespace prefs {

// The type belongs to the key, not to the call: get(PersonQty) returns an int and get(TaxRate) a
// QString, so a number kept as text has to be converted by the caller. Changing a row's type
// changes how values already stored are converted.
template <typename T>
struct Key
{
    // Points to the string literal made from the row's identifier, which lives as long as the
    // program, so keys can be copied freely.
    const char *name;
    // A function instead of a value, so it runs at each miss and may depend on other settings.
    // MakerServerName and PaymentGatewayUrl call ServerName.fallback() and get its built-in value,
    // even when another server is stored. PaymentPageUrl calls get(PaymentGatewayUrl) and so
    // follows the stored gateway: with S stored there, an absent page address reads as S followed
    // by "/secure/v3/payment".
    T (*fallback)();
};

// A branch of the store whose keys are built at run time (document kinds,
// step names); only the branch's root is a fixed name.
struct Group
{
    // Has no type and no fallback, so get() does not accept a Group; what an entry below the root
    // means when absent is for the code using the branch to decide.
    const char *name;
};

// The stored value as it stands; invalid when the key is absent.
QVariant storedValue(const char *name);

// Reading never writes the fallback back, so a key stays absent until something stores it, and a
// changed fallback then reaches each terminal that has no value of its own.
template <typename T>
T get(const Key<T> &key)
{
    const QVariant v = storedValue(key.name);
    // Only an absent key gives the fallback. A stored empty text is a valid QVariant and is
    // returned as it is. A stored value that cannot be converted gives T's default instead: "abc"
    // under PersonQty reads as 0. For bool keys QVariant takes a text as true unless it is empty,
    // "0" or "false", so "N" would read as true; the Y/N settings are QString rows and are
    // compared as text.
    return v.isValid() ? v.value<T>() : key.fallback();
}

// clang-format off
#define BRONTEL_PREFERENCES(X)                                                                  \
    /* the shop's service and the signed-in user (the settings object's system group) */       \
    X(QString, ServerName, "http://127.0.0.1:8085")                                             \
    X(QString, ServerType, "C")                                                                 \
    X(QString, CloudID, "kq47208")                                                              \
    X(QString, OwnerName, "")                                                                   \
    X(QString, CrossPrintOrder, "")                                                             \
    X(QString, CrossPrintReceipt, "")                                                           \
    X(QString, PrintReceiptPath, "NETWORK")                                                     \
    X(QString, UserGroup, "")                                                                   \
    X(QString, UserLevel, "")                                                                   \
    X(QString, UserName, "")                                                                    \
    X(QString, imageProfile, "")                                                                \
    X(QString, OS, "web")                                                                       \
    X(QString, DeviceID, "")                                                                    \
    X(QString, DeviceName, "")                                                                  \
    X(QString, DeviceModel, "")                                                                 \
    X(QString, AccessReceipt, "N")                                                              \
    X(QString, AccessOrder, "N")                                                                \
    X(QString, CancelReceipt, "N")                                                              \
    X(QString, PosID, "")                                                                       \
    X(QString, OrderShowTable, "")                                                              \
    X(QString, pos_print_order, "")                                                             \
    X(QString, pos_checkout_show_kds, "")                                                       \
    X(QString, ReceiptMixItem, "")                                                              \
    X(QString, OpenDrawer, "")                                                                  \
    X(QString, languageCode, "th")                                                              \
    X(QString, StartUp, "")                                                                     \
    X(QString, StartApp, "N")                                                                   \
    /* the open sale (the settings object's sale group) */                                      \
    X(bool, ShowBarcodeInput, false)                                                            \
    X(bool, EnableTTS, false)                                                                   \
    X(QString, Mode, "")                                                                        \
    X(QString, DefaultTableNo, "")                                                              \
    X(QString, TableNo, "")                                                                     \
    X(QString, TableName, "")                                                                   \
    X(QString, CustomerCode, "")                                                                \
    X(QString, CustomerName, "")                                                                \
    X(int, PersonQty, 0)                                                                        \
    X(QString, ZoneID, "")                                                                      \
    X(QString, ZoneDesc, "")                                                                    \
    X(QString, ProductType, "ALL")                                                              \
    X(QString, OptionView, "GridView")                                                          \
    X(QString, LayoutView, "FullMenu")                                                          \
    X(QString, SlideProduct, "Y")                                                               \
    X(QString, DiscountPercent, "0")                                                            \
    X(QString, ServiceCharge, "0")                                                              \
    X(QString, TaxType, "N")                                                                    \
    X(QString, TaxRate, "0")                                                                    \
    /* sign-in */                                                                               \
    X(bool, RememberPassword, false)                                                            \
    X(bool, termsAccepted, false)                                                               \
    X(int, failedAttempts, 0)                                                                   \
    X(qint64, lockUntilMillis, 0)                                                               \
    X(bool, IsLoggedIn, false)                                                                  \
    X(QString, TaxID, "")                                                                       \
    X(QString, ServerDate, "")                                                                  \
    X(QString, ServerTime, "")                                                                  \
    X(QString, TermsUrl, "https://www.brontel.example/Restaurant/BrontelPrivacyPolicy.html")    \
    X(QString, SupportHost, "https://support.brontel.example")                                  \
    /* left by older versions; read once to move or drop them */                                \
    X(QString, Password, "")                                                                    \
    X(QString, SavedPassword, "")                                                               \
    X(bool, RememberMe, false)                                                                  \
    X(bool, AutoLogin, false)                                                                   \
    /* the service client; a time-out of 0 or less means the built-in one */                    \
    X(int, ServiceTimeoutMs, 0)                                                                 \
    X(QString, MakerServerName, ServerName.fallback())                                              \
    X(QString, PaymentGatewayUrl, ServerName.fallback())                                            \
    X(QString, PaymentPageUrl, get(PaymentGatewayUrl) + QStringLiteral("/secure/v3/payment"))   \
    X(QString, SupportEMail, "support@brontel.example")                                         \
    X(QString, SupportTelNo, "66020000000")                                                     \
    /* look and language */                                                                     \
    X(QString, selected_theme, "option0")                                                       \
    /* printers */                                                                              \
    X(QString, PrintOrderPath, "NETWORK")                                                       \
    X(QString, PrinterName, "")                                                                 \
    X(QString, MacAddress, "")                                                                  \
    /* screens' own choices */                                                                  \
    X(bool, hasClosedOrderLongPressHint, false)                                                 \
    X(bool, hasClosedTakeOrderLongPressHint, false)                                             \
    X(QString, rcmSort, "ASC")                                                                  \
    X(QString, foodmenu_product_type, "")                                                       \
    X(bool, img_src_gallery, true)                                                              \
    X(bool, img_src_camera, true)                                                               \
    X(bool, img_src_files, true)                                                                \
    X(bool, img_src_google, true)                                                               \
    X(QString, img_search_address, "")                                                          \
    /* stock screens */                                                                         \
    X(QString, prfAppRoot, "Restaurant")                                                        \
    X(QString, prfBaseVer, "v01-01/Scripts")                                                    \
    X(QString, prfProductTypeID, "0")                                                           \
    X(QString, prfProductTypeDesc, "ALL")                                                       \
    X(QString, prfStringSearch, "")                                                             \
    X(QString, prfSearchType, "ASC")                                                            \
    X(QString, prfLessThanMin, "N")                                                             \
    X(QString, prfStockDetailDateFrom, "")                                                      \
    X(QString, prfStockDetailDateTo, "")                                                        \
    X(QString, prfDateFrom, "")                                                                 \
    X(QString, prfDateTo, "")                                                                   \
    X(QString, prfDocNo, "")
// clang-format on

#define BRONTEL_DECLARE_PREFERENCE(type, key, fallbackValue)                                    \
    inline const Key<type> key{#key, [] { return type(fallbackValue); }};
// Each row becomes one inline constant, shared by the files that include this header. The
// identifier is also the stored name, so renaming a row makes a terminal's saved value
// unreachable, and using a name twice does not compile. A fallback may name only keys from earlier
// rows: ServerName has to stay above MakerServerName, and PaymentGatewayUrl above PaymentPageUrl.
// In the table, comments must be in the slash-star form, since a line comment would swallow the
// joined rows after it, and a row without its backslash ends the table. A type containing a comma
// would split into two macro arguments.
BRONTEL_PREFERENCES(BRONTEL_DECLARE_PREFERENCE)
#undef BRONTEL_DECLARE_PREFERENCE

// The save journal's branch: one entry per document being saved.
inline const Group SaveJournal{"SaveJournal"};
// What the till learnt of each printer (its "host:port"): "silent" or "answers".
inline const Group PrinterAnswers{"PrinterAnswers"};

// One row of the table without its type, for code that walks every key.
struct AnyKey
{
    // The same text as in the typed Key, so it can be handed to storedValue() to learn whether
    // anything is stored.
    const char *name;
    // Lets generic code convert a value to the key's type before using it, for example a text "5"
    // to an int for PersonQty.
    QMetaType type;
    // A value, not a function as in Key, so it is fixed when the row is built. For PaymentPageUrl,
    // whose fallback depends on another setting, it may differ from what read() gives after the
    // gateway has changed.
    QVariant fallback;
    // A plain function pointer without captures, so each key needs a function of its own. The
    // result includes the fallback, and so does not tell an absent key from one stored with the
    // same value: PersonQty reads as 0 in both cases. Where that matters, ask storedValue() with
    // the name and test isValid().
    QVariant (*read)(); // prefs::get of the typed key
};
// The list is returned by value, so a caller may sort or filter it without affecting others.
// SaveJournal and PrinterAnswers are not rows of the table, so code that must cover their entries
// has to visit those branches separately.
QList<AnyKey> allKeys();
// The row of the key stored under `name`; nothing for a name not in the table.
std::optional<AnyKey> keyNamed(const QString &name);

} // namespace prefs
