#pragma once
// The logic of the product editor: the form's values, the reference lists it
// loads, the product's choice rows, its picture, and the save and delete
// sequences. No widget here: the dialog binds to the signals and owns every
// question, message and progress dialog.

#include "client/SaleReplyRecords.h"
#include "client/ReadState.h"
#include "records/OptionItemModel.h"
#include "records/ProductModel.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

#include <qcoro/qcorotask.h>

namespace catalogue {

// One entry of a drop-down: a record id and the text shown.
struct DropEntry {
    QString value;
    QString label;
    bool operator==(const DropEntry &) const = default;
};

} // namespace catalogue

class FoodMenuItemDialogState : public QObject
{
    Q_OBJECT
public:
    // productList, products, mode, index, product id, name, picture file, type label, search text.
    using CallBack = std::function<void(QList<myAPI::Product>, QList<ProductModel>, QString, int, QString, QString,
                                        QString, QString, QString)>;

    FoodMenuItemDialogState(int index, QString mode, QList<ProductModel> products, CallBack callBack,
                            QString productTypeDesc, QString searchText, QString defaultProductTypeID,
                            QList<myAPI::Product> productList, QObject *parent = nullptr);

    // Fills the form from the record and starts loading (not waited for).
    void initState();

    enum class LoadState { Loading, Loaded, Failed };
    // Failed while a list Save needs is not read (see saveRefusal()).
    LoadState loadState() const { return m_loadState; }
    // A save goes on only with the types, the option groups and the choice
    // rows read: without them it would store the product with no option
    // group, a type not shown, or rewrite its rows from an empty list.
    bool canSave() const { return m_loadState == LoadState::Loaded && !m_saving; }
    // Why Save is refused now ("" when it is not for a read).
    QString saveRefusal() const;

    // The lists that could not be read, which and why, for the read-again
    // bar (text(), readAgain()): reads again only what failed; what was read
    // before stays meanwhile.
    ReadState *reads() { return &m_reads; }
    bool readFailed(const QString &key) const { return m_reads.has(key); }
    // The keys of the failed reads.
    static const QString kTypes, kOptions, kOptionItems, kChoices;
    bool isSaving() const { return m_saving; }

    const QString &mode() const { return m_mode; }
    int index() const { return m_index; }
    ProductModel &record() { return m_products.first(); }
    const ProductModel &record() const { return m_products.first(); }

    // The inputs; the widget writes them as the user types.
    QString nameController, priceController, costController, barCodeController;
    const QString &productCode() const { return m_productCode; }

    bool swtInventory = false, swtDiscountAble = false, swtOrderWithQrCode = false, swtRank = false,
         swtBuffet = false;
    bool swtChoiceEdit() const { return m_swtChoiceEdit; }
    void setChoiceEdit(bool on);

    const QList<catalogue::DropEntry> &productTypeItems() const { return m_productTypeItems; }
    const QString &productTypeDropdownValue() const { return m_productTypeDropdownValue; }
    void setProductTypeDropdownValue(const QString &v) { m_productTypeDropdownValue = v; }
    const QList<catalogue::DropEntry> &optionItems() const { return m_optionItems; }
    const QString &optionDropdownValue() const { return m_optionDropdownValue; }
    // A new option group: its items are read (the last choice wins).
    void chooseOption(const QString &value);
    const QList<OptionItemModel> &optionItemList() const { return m_optionItemList; }

    const QString &productId() const { return m_productId; }

    // Choice rows: the levels dialog rebuilds this list in place.
    QList<myAPI::ProductChoice> &productChoice() { return m_productChoice; }
    // The choice row dialog's answer; a position outside the list changes nothing.
    void saveChoiceItem(int position, const myAPI::ProductChoice &row);
    // After the levels dialog changed the rows.
    void choicesEdited() { emit choicesChanged(); }

    // Picture.
    const QString &imageFileName() const { return m_imageFileName; }
    const QString &imageBaseUrl() const { return m_imageBaseUrl; }
    qint64 imageVersion() const { return m_imageVersion; }
    QString imageUrl() const;   // base + file + "?v=" + version, or "" without a file
    const QByteArray &imageBytes() const { return m_imageBytes; }
    bool hasImageBytes() const { return m_hasImageBytes; }
    const QString &pickedImageFile() const { return m_pickedImageFile; }
    // Keeps a picture for the next save, re-encoded as a JPEG of quality 90
    // in the temporary folder. Bytes that are no picture are refused (false).
    bool applyImageBytes(const QByteArray &bytes, const QString &fileName);
    // A file from the file picker or the gallery; false (and warning) when it is no picture.
    bool applyPickedFile(const QString &path, const QString &tag);
    // The bytes of the web image search; false (and nothing kept) when they are no picture.
    bool applyDownloadedImage(const QByteArray &bytes);
    // Writes bytes (a decodable picture as JPEG 90) to the temporary folder; "" on failure.
    QString writeTempJpeg(const QByteArray &bytes, const QString &fileName) const;
    // Picture bytes as a JPEG of quality 90, "" when they are no picture:
    // decoding pictures is the widgets' side, so the dialog gives it.
    using JpegEncoder = std::function<QByteArray(const QByteArray &bytes)>;
    void setJpegEncoder(JpegEncoder encoder) { m_jpegEncoder = std::move(encoder); }
    QCoro::Task<bool> uploadImageToServer();

    enum class SaveOutcome { Saved, Failed, Busy, NotAllowed };
    // The save sequence (after the user confirmed). Saved: the widget closes
    // and calls back; anything else keeps the form as typed.
    QCoro::Task<SaveOutcome> saveDialog();
    // Deactivates the product (after the user confirmed); true when done.
    QCoro::Task<bool> deleteDialog();
    // The list screen's call-back with this editor's values.
    void callBack(const QString &mode);

signals:
    void formFilled();
    void productTypesChanged();
    void optionsChanged();
    void optionItemsChanged();
    void choicesChanged();
    void choiceSwitchChanged(bool on);
    void productCodeChanged(const QString &code);
    void pictureChanged();
    void loadFinished(bool ok);
    void savingChanged(bool saving);
    // For the widget: the red snack bar, a message dialog, the progress dialog.
    void snack(const QString &message);
    void warning(const QString &title, const QString &message);
    void progressShown(const QString &message);
    void progressClosed();

private:
    QCoro::Task<> doInitial();
    QCoro::Task<> doLoadRefer();
    QCoro::Task<> readTypes();
    QCoro::Task<> readOptions();
    QCoro::Task<> readChoices();
    QCoro::Task<> loadOptionList(QString optionId);
    QCoro::Task<> readWhatFailed();
    // Loaded or Failed from the reads Save needs; loadFinished after.
    void settleLoad();
    QCoro::Task<> preLoadImage();
    // Writes the record and its product items; the record id, or "" after a failure (shown).
    QCoro::Task<QString> doUpdateProduct();
    QCoro::Task<bool> doSaveChoiceList(QString recordId);
    // The writes of a save, each after the one before; false at the first that fails.
    QCoro::Task<bool> saveSteps();
    void setSaving(bool on);

    int m_index;
    QString m_mode;
    QList<ProductModel> m_products;
    CallBack m_callBack;
    QString m_productTypeDesc;
    QString m_searchText;
    QString m_defaultProductTypeID;
    QList<myAPI::Product> m_productList;

    LoadState m_loadState = LoadState::Loading;
    bool m_noRecord = false;
    bool m_readingAgain = false;
    bool m_saving = false;
    QString m_productCode;
    bool m_swtChoiceEdit = false;
    QList<catalogue::DropEntry> m_productTypeItems;
    QString m_productTypeDropdownValue;
    QList<catalogue::DropEntry> m_optionItems;
    QString m_optionDropdownValue;
    QList<OptionItemModel> m_optionItemList;
    quint64 m_optionRequest = 0;
    QString m_optionItemsOf;   // the option group whose items were asked for last
    ReadState m_reads{[this] { return readWhatFailed(); }};
    QString m_productId;
    QList<myAPI::ProductChoice> m_productChoice;

    QString m_imageFileName;
    QString m_imageBaseUrl;
    qint64 m_imageVersion;
    QByteArray m_imageBytes;
    bool m_hasImageBytes = false;
    QString m_pickedImageFile;
    JpegEncoder m_jpegEncoder;
};
