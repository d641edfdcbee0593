#pragma once
#include <QString>
#include <QStringList>

// In-memory mirror of the preference store. Screens read these fields; a
// screen that writes a preference key reloads the matching group afterwards.
class AppSetting
{
public:
    // system
    QString serverName;
    QString serverType;
    QString cloudID;
    QString ownerName;
    QString crossPrintOrder = QStringLiteral("N");
    QString crossPrintReceipt = QStringLiteral("N");
    QString userName;
    QString userGroup;
    QString imageProfile;
    QString os;
    QString deviceID;
    QString deviceName;
    QString deviceModel;
    QString accessReceipt;
    QString accessOrder;
    QString cancelReceipt;
    QString posID;
    QString orderShowTable;
    QString posPrintOrder;
    QString posCheckoutShowKds;
    QString receiptMixItem;
    QString openDrawer;
    // sale
    bool showBarcodeInput = false;
    bool enableTTS = false;
    QString zoneID;
    QString customerCode;
    QString customerName;
    QString zoneDesc;
    QString mode;
    QString tableNo = QStringLiteral("0");
    QString tableName;
    int personQty = 0;
    QString defaultTableNo;
    QString slideProduct;
    QString discountPercent;
    QString serviceCharge;
    QString taxType;
    QString taxRate;
    // system
    QString languageCode = QStringLiteral("th");
    QString userLevel;
    QString printReceiptPath;
    QString startUp;
    QString startApp;
    // sale
    QString optionView;
    QString layoutView;
    QString productType;

    // Both read the preference store (SettingKeys.h); an absent key gives the
    // field's default, a stored value (even "") is taken as it stands. The
    // values are this run's, set here even when the disk refused them; false
    // when the store has a problem (PreferenceStore::problem()).
    bool loadSystemConfig();
    bool loadSaleConfig();

    // Late-bound read of a text field by its field name ("openDrawer",
    // "receiptMixItem", ...); an unknown name gives a null QString.
    QString value(const QString &fieldName) const;
    // Every field's name, in the order the loaders read them.
    static QStringList fieldNames();
    // The preference key behind a field name ("posPrintOrder" -> "pos_print_order").
    static QString keyOf(const QString &fieldName);
};

// The one process-wide settings object.
extern AppSetting appSetting;
