/*
 * Holds the form values, lists, choice rows and picture of one product and carries out its
 * loading, saving and deleting as coroutines. initState fills the fields, then the picture and the
 * lists are read one after another, and settleLoad decides whether saving is allowed. m_reads
 * remembers which lists failed: saveRefusal builds its message from it and readWhatFailed repeats
 * just those reads. A save runs through saveDialog, saveSteps and doUpdateProduct, and m_saving
 * keeps a second save, a delete and a resend of old choice rows from overlapping. Results reach
 * the view as signals, and the object may be destroyed during a wait.
 */
#include "FoodMenuItemDialogState.h"

#include "client/CatalogueApi.h"
#include "client/ProductEditApi.h"
#include "documents/ChoiceRows.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>

namespace {

// Milliseconds since the epoch, used in the names of picked pictures so that two picks do not
// share one temporary file.
QString nowMs() { return QString::number(QDateTime::currentMSecsSinceEpoch()); }

// The save answers with the product's record ID as text. An empty reply, "-1" and "0" are no
// usable ID, so they count as failure even when the request itself went through; "57" would pass.
bool failedSaveReply(const QString &reply)
{
    return reply.isEmpty() || reply == QLatin1String("-1") || reply == QLatin1String("0");
}

QString flagYN(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }

// Which list was not read, then the reason; "" when it was read.
QString toldRead(const char *textId, const QString &failure)
{
    return failure.isEmpty() ? QString() : qtTrId(textId) + QLatin1Char(' ') + failure;
}

// One drop-down entry per reply row, in reply order.
template <class Row>
QList<catalogue::DropEntry> dropEntries(const QList<Row> &rows, QString Row::*value, QString Row::*label)
{
    // The two member pointers choose the fields, value first and label second, so one template
    // serves both the product types and the option groups.
    QList<catalogue::DropEntry> out;
    for (const Row &r : rows)
        out.append({r.*value, r.*label});
    return out;
}

} // namespace

// Only stores its arguments and makes sure there is a record; nothing is read or emitted until
// initState runs, which leaves the caller time to connect the signals.
FoodMenuItemDialogState::FoodMenuItemDialogState(int index, QString mode, QList<ProductModel> products,
                                                 CallBack callBack, QString productTypeDesc, QString searchText,
                                                 QString defaultProductTypeID, QList<myAPI::Product> productList,
                                                 QObject *parent)
    : QObject(parent)
    , m_index(index)
    , m_mode(std::move(mode))
    , m_products(std::move(products))
    , m_callBack(std::move(callBack))
    , m_productTypeDesc(std::move(productTypeDesc))
    , m_searchText(std::move(searchText))
    , m_defaultProductTypeID(std::move(defaultProductTypeID))
    , m_productList(std::move(productList))
    , m_imageVersion(QDateTime::currentMSecsSinceEpoch())
{
    // The editor always edits one record; a caller without one gets a blank
    // record and an editor that cannot save.
    if (m_products.isEmpty()) {
        ProductModel blank;
        // "-1" marks a product that is not stored yet. Here m_noRecord also keeps settleLoad from
        // ever reporting success, whatever is read later.
        blank.recordID = QStringLiteral("-1");
        m_products.append(blank);
        m_loadState = LoadState::Failed;
        m_noRecord = true;
    }
}

// Connect the signals before calling this: formFilled, and loadFinished(false) for a missing
// record, are emitted before it returns. In "Edit" the fields come from the record; in other modes
// they keep their initial values, with ID "-1" and the caller's default product type.
void FoodMenuItemDialogState::initState()
{
    // Needed before doInitial, because imageUrl puts this base in front of the file name.
    m_imageBaseUrl = myAPI::productImageBaseUrl();
    const ProductModel &r = record();
    if (m_mode == QLatin1String("Edit")) {
        nameController = r.productName;
        priceController = r.retailPrice;
        costController = r.productCost;
        m_productCode = r.productCode;
        barCodeController = r.barCode;
        m_imageFileName = r.productImageFile;
        m_productTypeDropdownValue = r.productTypeID;
        // An unset flag is read differently per switch: stock is on unless "N" and discount on
        // unless "0", while the three below are on only for "Y". An empty string therefore gives
        // on, on, off, off, off.
        swtInventory = r.stock != QLatin1String("N");
        swtDiscountAble = r.discountAble != QLatin1String("0");
        swtOrderWithQrCode = r.selfOrder == QLatin1String("Y");
        swtRank = r.rank == QLatin1String("Y");
        swtBuffet = r.buffet == QLatin1String("Y");
        m_productId = r.recordID;
    } else {
        m_productId = QStringLiteral("-1");
        m_productTypeDropdownValue = m_defaultProductTypeID;
    }
    emit formFilled();
    if (m_loadState == LoadState::Failed) {
        emit loadFinished(false);
        return;
    }
    // Not awaited: a QCoro task starts at once, runs to its first wait and goes on by itself after
    // this method has returned.
    doInitial();
}

QCoro::Task<> FoodMenuItemDialogState::doInitial()
{
    // Guards the resumption: the editor can be closed while a request is under way, and after that
    // no member may be touched. The other coroutines here repeat this check after their waits.
    QPointer<FoodMenuItemDialogState> self(this);
    if (!m_imageFileName.isEmpty()) {
        co_await preLoadImage();
        if (!self)
            co_return;
    }
    doLoadRefer();
}

// Keys under which m_reads keeps the failure of each list. The read that notes a failure and the
// code that asks for it must use the same key.
const QString FoodMenuItemDialogState::kTypes = QStringLiteral("types");
const QString FoodMenuItemDialogState::kOptions = QStringLiteral("options");
const QString FoodMenuItemDialogState::kOptionItems = QStringLiteral("optionItems");
const QString FoodMenuItemDialogState::kChoices = QStringLiteral("choices");

// Reads the lists one after another, types, option groups, items of the record's group, choice
// rows, and settles the load at the end, when all four outcomes have been noted.
QCoro::Task<> FoodMenuItemDialogState::doLoadRefer()
{
    QPointer<FoodMenuItemDialogState> self(this);
    // Each list on its own: one not read leaves the others filled.
    co_await readTypes();
    if (!self)
        co_return;
    co_await readOptions();
    if (!self)
        co_return;
    co_await loadOptionList(record().optionID);
    if (!self)
        co_return;
    co_await readChoices();
    if (!self)
        co_return;
    // Status "A" means the product is sold by its choice rows. doUpdateProduct writes "A" or "I"
    // back from this switch.
    m_swtChoiceEdit = record().choiceStatus == QLatin1String("A");
    emit choiceSwitchChanged(m_swtChoiceEdit);
    settleLoad();
}

QCoro::Task<> FoodMenuItemDialogState::readTypes()
{
    QPointer<FoodMenuItemDialogState> self(this);
    QCoro::Task<QList<ProductTypeModel>> read = myAPI::getProductTypeList();
    const auto types = co_await myAPI::tryRead(std::move(read));
    if (!self)
        co_return;
    // Noted on success too, with an empty text, so that a repeated read replaces the failure of
    // the earlier one. On failure the entries already held stay as they are.
    m_reads.note(kTypes, toldRead("catalogue.TypesNotRead", types.failure));
    if (!types)
        co_return;
    m_productTypeItems = dropEntries(*types.value, &ProductTypeModel::recordID, &ProductTypeModel::description);
    emit productTypesChanged();
}

QCoro::Task<> FoodMenuItemDialogState::readOptions()
{
    QPointer<FoodMenuItemDialogState> self(this);
    QCoro::Task<QList<OptionModel>> read = myAPI::getOptionAllList();
    const auto options = co_await myAPI::tryRead(std::move(read));
    if (!self)
        co_return;
    m_reads.note(kOptions, toldRead("catalogue.OptionGroupsNotRead", options.failure));
    if (!options)
        co_return;
    m_optionItems = dropEntries(*options.value, &OptionModel::recordID, &OptionModel::optionName);
    // Filled only while empty, so reading the groups again does not overwrite a group chosen in
    // the meantime.
    if (m_optionDropdownValue.isEmpty())
        m_optionDropdownValue = record().optionID;
    emit optionsChanged();
}

// First finishes a choice row save that was interrupted earlier, then reads the rows. The order
// matters: read the other way round, the editor would hold the incomplete rows and could save them
// back.
QCoro::Task<> FoodMenuItemDialogState::readChoices()
{
    QPointer<FoodMenuItemDialogState> self(this);
    // Only a stored product can have such rows, and a save in progress must not be joined by a
    // second writer. setSaving(true) then makes saveDialog answer Busy and deleteDialog return
    // false until the resend is over.
    if (m_mode == QLatin1String("Edit") && !m_saving && myAPI::choiceRowsUnfinished(m_productId)) {
        // An earlier save stopped between its DeleteAllChoice and its last
        // row: sent again, a save of its own, unless newer rows came since.
        setSaving(true);
        const QString label = journal::sequenceLabel(myAPI::kChoiceRowsKind, m_productId);
        bool superseded = false;
        const journal::RunResult again = co_await myAPI::rerunChoiceRows(m_productId, &superseded);
        if (!self)
            co_return;
        setSaving(false);
        // Tested in this order: newer rows replaced the old ones, the rows were resent, the matter
        // was settled elsewhere, or it is still open. Whatever the outcome, the rows are read
        // below.
        emit snack(superseded                ? journal::toldSuperseded(label)
                   : again.ok                ? journal::toldResent(label)
                   : again.settledElsewhere ? again.userMessage()
                                             : journal::toldLeftOpen(label));
    }
    myAPI::Fields f{{QStringLiteral("sRecordID"), record().recordID}};
    const auto choices = co_await myAPI::readListChecked<myAPI::ProductChoice>(QStringLiteral("GetChoice.php"), f);
    if (!self)
        co_return;
    // Rows not read are not "no rows": the ones held stay, and Save waits.
    const QString why = choices ? QString()
                        : choices.failure.isEmpty() ? qtTrId("masters.ListNotRead") : choices.failure;
    m_reads.note(kChoices, toldRead("catalogue.ChoicesNotRead", why));
    if (!choices)
        co_return;
    m_productChoice = *choices;
    emit choicesChanged();
}

void FoodMenuItemDialogState::settleLoad()
{
    // Unread option items do not count here, since saveRefusal leaves them out; a missing record
    // always gives Failed.
    const bool ok = !m_noRecord && saveRefusal().isEmpty();
    m_loadState = ok ? LoadState::Loaded : LoadState::Failed;
    emit loadFinished(ok);
}

// Empty when no list stands in the way of saving. Otherwise the texts of the unread lists are
// joined by spaces into one message: with types and choices missing, both texts appear in that
// order. Saving with unread choice rows could replace stored rows with an incomplete set.
QString FoodMenuItemDialogState::saveRefusal() const
{
    // The items of the option group are only shown: Save stores the group.
    QStringList which;
    if (m_reads.has(kTypes))
        which.append(qtTrId("catalogue.TypesNotRead"));
    if (m_reads.has(kOptions))
        which.append(qtTrId("catalogue.OptionGroupsNotRead"));
    if (m_reads.has(kChoices))
        which.append(qtTrId("catalogue.ChoicesNotRead"));
    if (which.isEmpty())
        return {};
    return qtTrId("catalogue.NotSavedUnread").arg(which.join(QLatin1Char(' ')));
}

// Repeats only the reads that are noted as failed, then judges the load anew, so a Failed editor
// can become Loaded without being reopened.
QCoro::Task<> FoodMenuItemDialogState::readWhatFailed()
{
    QPointer<FoodMenuItemDialogState> self(this);
    if (m_readingAgain)
        co_return;   // one read again at a time, however quick the taps
    m_readingAgain = true;
    if (m_reads.has(kTypes)) {
        co_await readTypes();
        if (!self)
            co_return;
    }
    if (m_reads.has(kOptions)) {
        co_await readOptions();
        if (!self)
            co_return;
    }
    if (m_reads.has(kOptionItems)) {
        // Asks for the group requested last, which may no longer be the one stored in the record.
        co_await loadOptionList(m_optionItemsOf);
        if (!self)
            co_return;
    }
    if (m_reads.has(kChoices)) {
        co_await readChoices();
        if (!self)
            co_return;
    }
    m_readingAgain = false;
    // While the first load is still running, doLoadRefer settles it at its own end; settling here
    // would allow saving before the remaining lists were read.
    if (m_loadState != LoadState::Loading)
        settleLoad();
}

// The new value is shown at once and its items follow when they arrive. The load is not awaited;
// loadOptionList sorts out overlapping requests by itself.
void FoodMenuItemDialogState::chooseOption(const QString &value)
{
    m_optionDropdownValue = value;
    emit optionsChanged();
    loadOptionList(value);
}

QCoro::Task<> FoodMenuItemDialogState::loadOptionList(QString optionId)
{
    QPointer<FoodMenuItemDialogState> self(this);
    // Numbers the requests so that only the latest counts. If group A gets 4 and group B then gets
    // 5, the reply for A finds 4 != 5 and is dropped along with any failure, even if it arrives
    // last.
    const quint64 request = ++m_optionRequest;
    m_optionItemsOf = optionId;
    QCoro::Task<QList<OptionItemModel>> read = myAPI::getOptionItem(optionId);
    const auto items = co_await myAPI::tryRead(std::move(read));
    if (!self || request != m_optionRequest)
        co_return;   // a later choice is on its way
    // Items not read are not "no items": the ones shown stay, and it is said.
    m_reads.note(kOptionItems, toldRead("catalogue.OptionItemsNotRead", items.failure));
    if (!items)
        co_return;
    m_optionItemList = *items.value;
    emit optionItemsChanged();
}

void FoodMenuItemDialogState::setChoiceEdit(bool on)
{
    if (m_swtChoiceEdit == on)
        return;
    m_swtChoiceEdit = on;
    emit choiceSwitchChanged(on);
}

// Changes the held row only; the server gets it when the product is saved with the choice switch
// on. A position outside the list is ignored.
void FoodMenuItemDialogState::saveChoiceItem(int position, const myAPI::ProductChoice &row)
{
    if (position < 0 || position >= m_productChoice.size())
        return;
    m_productChoice[position] = row;
    emit choicesChanged();
}

// The version is part of the address because an uploaded picture keeps the name of its product:
// "42.jpg" stays "42.jpg" after a new upload, and only a changed "?v=" number keeps a cached copy
// from being shown.
QString FoodMenuItemDialogState::imageUrl() const
{
    if (m_imageFileName.isEmpty())
        return {};
    return m_imageBaseUrl + m_imageFileName + QStringLiteral("?v=") + QString::number(m_imageVersion);
}

QCoro::Task<> FoodMenuItemDialogState::preLoadImage()
{
    QPointer<FoodMenuItemDialogState> self(this);
    const auto bytes = co_await myAPI::downloadImage(imageUrl());
    // A picture that cannot be downloaded is no obstacle: nothing is shown for it, and loading
    // goes on with the lists.
    if (!self || !bytes)
        co_return;
    m_imageBytes = *bytes;
    m_hasImageBytes = true;
    emit pictureChanged();
}

// Answers the path of the written file, or "" when no encoder is set, the bytes are no picture or
// writing fails.
QString FoodMenuItemDialogState::writeTempJpeg(const QByteArray &bytes, const QString &fileName) const
{
    const QByteArray jpeg = m_jpegEncoder ? m_jpegEncoder(bytes) : QByteArray();
    if (jpeg.isEmpty())
        return {};
    // Keeps only the last part of the name, so the file lands directly in the temporary folder:
    // "a/b/pic.png" becomes "pic.png.jpg".
    QString name = QFileInfo(fileName).fileName();
    if (!name.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive))
        name += QStringLiteral(".jpg");
    const QString path = QDir(QDir::tempPath()).filePath(name);
    // QSaveFile puts the file in place only on commit, so a failed write leaves no half-written
    // picture under this name.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size() || !file.commit())
        return {};
    return path;
}

bool FoodMenuItemDialogState::applyImageBytes(const QByteArray &bytes, const QString &fileName)
{
    const QString path = writeTempJpeg(bytes, fileName);
    if (path.isEmpty())
        return false;
    // Set only after the file was written, so a refused picture leaves the earlier one in place.
    // The view gets the bytes as picked, while m_pickedImageFile names the JPEG that the next save
    // uploads.
    m_imageBytes = bytes;
    m_hasImageBytes = true;
    m_pickedImageFile = path;
    emit pictureChanged();
    return true;
}

bool FoodMenuItemDialogState::applyPickedFile(const QString &path, const QString &tag)
{
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // A file that cannot be opened, an empty one and one that is no picture all end in the same
    // warning.
    if (bytes.isEmpty() || !applyImageBytes(bytes, tag + QLatin1Char('_') + nowMs() + QStringLiteral(".jpg"))) {
        emit warning(qtTrId("msg.Warning"), qtTrId("error.FailedToLoadImage"));
        return false;
    }
    return true;
}

bool FoodMenuItemDialogState::applyDownloadedImage(const QByteArray &bytes)
{
    // No bytes means there is nothing to apply, and this returns without a warning; bytes that are
    // no picture do warn.
    if (bytes.isEmpty())
        return false;
    if (applyImageBytes(bytes, QStringLiteral("google_image_") + nowMs() + QStringLiteral(".jpg")))
        return true;
    emit warning(qtTrId("msg.Warning"), qtTrId("error.FailedToLoadImage"));
    return false;
}

// Stores the picked picture under the product's ID, so m_productId must already be a real one. On
// failure m_pickedImageFile stays set and the next save tries again.
QCoro::Task<bool> FoodMenuItemDialogState::uploadImageToServer()
{
    QPointer<FoodMenuItemDialogState> self(this);
    QFile file(m_pickedImageFile);
    QByteArray jpeg;
    if (file.open(QIODevice::ReadOnly))
        jpeg = file.readAll();
    if (jpeg.isEmpty()) {
        emit warning(qtTrId("msg.Warning"), qtTrId("error.FailedToUploadImage"));
        co_return false;
    }
    const QString previous = m_imageFileName;
    const QString uploaded = m_productId + QStringLiteral(".jpg");
    emit progressShown(qtTrId("app.Uploading"));
    try {
        const myAPI::ImageUploadResult result = co_await myAPI::uploadProductImage(m_productId, m_productCode, jpeg);
        if (!self)
            co_return false;
        if (!result.stored()) {
            emit progressClosed();
            // The server's own text is used only when it answered with status 200; for other
            // statuses the general message is shown.
            const QString text = result.status == 200 && !result.error.isEmpty()
                ? result.error : qtTrId("error.FailedToUploadImage");
            emit warning(qtTrId("msg.Warning"), text);
            co_return false;
        }
        const myAPI::WriteResult named = co_await myAPI::updateProductImageFile(m_productId, uploaded);
        if (!self)
            co_return false;
        if (!named.ok()) {
            emit progressClosed();
            emit warning(qtTrId("msg.Warning"), qtTrId("error.FailedToUploadImage"));
            co_return false;
        }
        // The new picture is stored and named on the product: only now may
        // the old file go, and never when it is the file just written.
        if (previous != uploaded)
            co_await myAPI::removeProductImage(previous);
        if (!self)
            co_return false;
        emit progressClosed();
        m_imageBytes = jpeg;
        m_hasImageBytes = true;
        m_imageFileName = uploaded;
        // A new version changes imageUrl even when the file name is the same as before.
        m_imageVersion = QDateTime::currentMSecsSinceEpoch();
        // Marks the picture as done; without this the second upload step in saveSteps would send
        // it again.
        m_pickedImageFile.clear();
        emit pictureChanged();
        co_return true;
    } catch (const myAPI::ApiError &e) {
        if (!self)
            co_return false;
        emit progressClosed();
        emit warning(qtTrId("msg.Warning"), qtTrId("error.FailedToUploadImage") + QLatin1Char('\n')
                                                + QString::fromUtf8(e.what()));
        co_return false;
    }
}

void FoodMenuItemDialogState::setSaving(bool on)
{
    m_saving = on;
    emit savingChanged(on);
}

// Tells the outcomes apart for the caller: Busy while another sequence holds m_saving, NotAllowed
// before anything was sent, Failed once the steps had begun.
QCoro::Task<FoodMenuItemDialogState::SaveOutcome> FoodMenuItemDialogState::saveDialog()
{
    if (m_saving)
        co_return SaveOutcome::Busy;
    if (m_loadState != LoadState::Loaded) {
        const QString refusal = saveRefusal();
        // The general text covers the cases without an unread list, such as a load still running
        // or a missing record.
        emit snack(refusal.isEmpty() ? qtTrId("error.UnableSaveData") : refusal);
        co_return SaveOutcome::NotAllowed;
    }
    if (m_mode != QLatin1String("Edit") && m_mode != QLatin1String("Add"))
        co_return SaveOutcome::NotAllowed;
    QPointer<FoodMenuItemDialogState> self(this);
    setSaving(true);
    const bool saved = co_await saveSteps();
    if (!self)
        co_return SaveOutcome::Failed;
    setSaving(false);
    co_return saved ? SaveOutcome::Saved : SaveOutcome::Failed;
}

// For a new product the ID is "-1", so the first upload is skipped; the save answers, say, "57",
// the picture goes up as "57.jpg" and the choice rows follow under 57. For a stored product the
// picture goes first and clears m_pickedImageFile, which skips the second upload.
QCoro::Task<bool> FoodMenuItemDialogState::saveSteps()
{
    QPointer<FoodMenuItemDialogState> self(this);
    // A product already stored uploads its picture first: a refused picture then leaves nothing half-written.
    if (m_productId != QLatin1String("-1") && !m_pickedImageFile.isEmpty()) {
        const bool uploaded = co_await uploadImageToServer();
        if (!self || !uploaded)
            co_return false;
    }
    const QString reply = co_await doUpdateProduct();
    if (!self || reply.isEmpty())
        co_return false;
    // From here on the product exists: a retry after a later failure updates it.
    m_productId = reply;
    if (!m_pickedImageFile.isEmpty()) {
        const bool uploaded = co_await uploadImageToServer();
        if (!self || !uploaded)
            co_return false;
    }
    // With the switch off, doUpdateProduct has already written the single row that stands for the
    // product.
    if (m_swtChoiceEdit) {
        const bool rows = co_await doSaveChoiceList(reply);
        if (!self || !rows)
            co_return false;
    }
    co_return true;
}

// Writes the product and what belongs to its choice status, and answers its record ID, or "" after
// a failure it has already reported.
QCoro::Task<QString> FoodMenuItemDialogState::doUpdateProduct()
{
    QPointer<FoodMenuItemDialogState> self(this);
    // A copy, because it is used again after the waits. Fields the form does not offer, such as
    // onHand and unitRate, are passed on from it unchanged; leaving one out would send it empty.
    const ProductModel r = record();
    const QString status = m_swtChoiceEdit ? QStringLiteral("A") : QStringLiteral("I");
    try {
        // Only a product not stored yet draws a code. If none can be drawn, that is logged and the
        // save goes on with an empty code.
        if (m_productId == QLatin1String("-1")) {
            QString code;
            try {
                code = co_await myAPI::getProductRunning();
            } catch (const myAPI::ApiError &e) {
                qDebug().noquote() << "product code not drawn:" << e.what();
            }
            if (!self)
                co_return {};
            m_productCode = code;
            emit productCodeChanged(code);
        }
        myAPI::ProductSaveFields p;
        p.recordID = m_productId;
        p.productCode = m_productCode;
        p.barCode = barCodeController;
        p.productName = nameController;
        p.productTypeID = m_productTypeDropdownValue;
        p.cost = costController;
        p.netPrice = priceController;
        p.price = priceController;
        p.discountAble = swtDiscountAble ? QStringLiteral("1") : QStringLiteral("0");
        p.qrSelfOrder = flagYN(swtOrderWithQrCode);
        p.stock = flagYN(swtInventory);
        p.onHand = r.onHand;
        p.minimumStock = r.minimumStock;
        p.selfOrder = flagYN(swtOrderWithQrCode);
        p.buffet = flagYN(swtBuffet);
        p.rank = flagYN(swtRank);
        p.productBestSale = r.productBestSale;
        p.stockType = r.stockType;
        p.ust = r.ust;
        p.unitMeasure = r.unitMeasure;
        p.unitDisplay = r.unitDisplay;
        p.unitRate = r.unitRate;
        p.choiceStatus = status;
        // For a new product this is still empty; uploadImageToServer names the file on the product
        // afterwards.
        p.imageFile = m_imageFileName;
        p.optionID = m_optionDropdownValue;
        p.favorites = r.favorites;
        p.choiceLevel1 = r.choiceLevel1;
        p.choiceList1 = r.choiceList1;
        p.choiceLevel2 = r.choiceLevel2;
        p.choiceList2 = r.choiceList2;
        p.choiceLevel3 = r.choiceLevel3;
        p.choiceList3 = r.choiceList3;

        const myAPI::WriteResult saved = co_await myAPI::updateProduct(p);
        if (!self)
            co_return {};
        const QString reply = QString::fromUtf8(saved.body).trimmed();
        // Two checks: the request can succeed and its reply still be "0", which is a refusal and
        // gets the general text.
        if (!saved.ok() || failedSaveReply(reply)) {
            emit snack(saved.ok() ? qtTrId("error.UnableSaveData") : saved.userMessage());
            co_return {};
        }
        // "I" replaces the choice rows with one built from the form. "A" writes only the levels
        // and lists here; saveSteps sends the rows themselves later.
        if (status == QLatin1String("I")) {
            // The single product item: the product's own price, cost, barcode and minimum stock.
            myAPI::ProductChoice item;
            item.price = priceController;
            item.cost = costController;
            item.barCode = barCodeController;
            item.minimumStock = r.minimumStock;
            const QList<myAPI::ProductChoice> single{item};
            const QString label = nameController;
            const journal::RunResult w = co_await myAPI::saveChoiceRows(reply, label, single);
            if (!self)
                co_return {};
            if (!w.ok) {
                // The caller gets "" and cannot learn the ID, so it is kept here. A retry then
                // updates this product instead of adding a second one.
                m_productId = reply;
                emit snack(journal::toldLeftOpen(label));
                co_return {};
            }
        } else {
            const myAPI::WriteResult levels = co_await myAPI::updateProductChoice(
                reply, r.choiceLevel1, r.choiceList1, r.choiceLevel2, r.choiceList2, r.choiceLevel3, r.choiceList3);
            if (!self)
                co_return {};
            if (!levels.ok()) {
                m_productId = reply;
                emit snack(levels.userMessage());
                co_return {};
            }
        }
        co_return reply;
    } catch (const myAPI::ApiError &e) {
        if (self)
            emit snack(myAPI::WriteResult::unreached(QString::fromUtf8(e.what())).userMessage());
        co_return {};
    }
}

QCoro::Task<bool> FoodMenuItemDialogState::doSaveChoiceList(QString recordId)
{
    QPointer<FoodMenuItemDialogState> self(this);
    emit progressShown(qtTrId("app.Saving"));
    // Rows and label are copied before the wait, so edits made meanwhile do not mix into the rows
    // being sent.
    const QList<myAPI::ProductChoice> rows = m_productChoice;
    const QString label = nameController;
    const journal::RunResult w = co_await myAPI::saveChoiceRows(recordId, label, rows);
    if (!self)
        co_return false;
    emit progressClosed();
    if (!w.ok) {
        emit snack(journal::toldLeftOpen(label));
        co_return false;
    }
    co_return true;
}

// Makes the product inactive first and removes its choice rows only if that succeeded, so a
// refused delete leaves the rows intact. True means both requests succeeded; a product never
// stored has nothing to delete.
QCoro::Task<bool> FoodMenuItemDialogState::deleteDialog()
{
    if (m_saving || m_productId == QLatin1String("-1"))
        co_return false;
    QPointer<FoodMenuItemDialogState> self(this);
    setSaving(true);
    const QString id = m_productId;
    myAPI::Fields f{{QStringLiteral("sRecordID"), id}};
    myAPI::WriteResult r = co_await myAPI::postWrite(QStringLiteral("InActiveProduct.php"), f);
    // r then holds the later reply, so the check below covers whichever request failed.
    if (self && r.ok())
        r = co_await myAPI::postWrite(QStringLiteral("DeleteAllChoice.php"), f);
    if (!self)
        co_return false;
    setSaving(false);
    if (!r.ok()) {
        emit snack(r.userMessage());
        co_return false;
    }
    co_return true;
}

void FoodMenuItemDialogState::callBack(const QString &mode)
{
    if (!m_callBack)
        return;
    // "Add" reports "-1" in place of an ID, even though m_productId may hold the new one by now;
    // other modes report m_productId.
    const QString id = mode == QLatin1String("Add") ? QStringLiteral("-1") : m_productId;
    m_callBack(m_productList, m_products, mode, m_index, id, nameController, m_imageFileName, m_productTypeDesc,
               m_searchText);
}
