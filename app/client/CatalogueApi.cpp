/*
 * Wraps the service's scripts for products, choices, options, departments, product types, remarks
 * and coupons, one request per call and no state kept here. The helper each function picks decides
 * what its caller must handle. Those using write report the outcome in WriteResult and do not
 * throw, those using bodyOf return the reply text whatever the status, and the list and key reads
 * throw ApiError on failure. The Checked coupon read gives nullopt instead. Texts go out as the
 * caller supplied them, without validation here.
 */
#include "CatalogueApi.h"

#include "CallHelpers.h"

#include <QDebug>

namespace myAPI {

// Lays the product out as 32 form fields in a fixed order. Empty members are sent as well, so the
// caller should fill the whole struct and not only what changed; narrower writes exist for the
// choices and the image name. A new member reaches the service only once it is added to this list.
Fields ProductSaveFields::toFields() const
{
    return {
        detail::field("sRecordID", recordID), detail::field("sProductCode", productCode), detail::field("sBarCode", barCode),
        detail::field("sProductName", productName), detail::field("sProductTypeID", productTypeID), detail::field("sCost", cost),
        detail::field("sNetPrice", netPrice), detail::field("sPrice", price), detail::field("sDiscountAble", discountAble),
        detail::field("sQrSelfOrder", qrSelfOrder), detail::field("sStock", stock), detail::field("sOnHand", onHand),
        detail::field("sMinimumStock", minimumStock), detail::field("sSelfOrder", selfOrder), detail::field("sBuffet", buffet),
        detail::field("sRank", rank), detail::field("sProductBestSale", productBestSale), detail::field("sStockType", stockType),
        detail::field("sUST", ust), detail::field("sUnitMeasure", unitMeasure), detail::field("sUnitDisplay", unitDisplay),
        detail::field("sUnitRate", unitRate), detail::field("sChoiceStatus", choiceStatus), detail::field("sImageFile", imageFile),
        detail::field("sOptionID", optionID), detail::field("sFavorites", favorites),
        detail::field("sChoiceLevel1", choiceLevel1), detail::field("sChoiceList1", choiceList1),
        detail::field("sChoiceLevel2", choiceLevel2), detail::field("sChoiceList2", choiceList2),
        detail::field("sChoiceLevel3", choiceLevel3), detail::field("sChoiceList3", choiceList3),
    };
}

// Builds the identifier of a numbered row under a record.
QString choiceRowId(const QString &recordId, int index)
{
    // Index 0, or a negative one, stands for the record itself and gets no suffix.
    if (index <= 0)
        return recordId;
    // The number is padded with zeros to at least three digits: record P5 gives P5-007 for index 7
    // and P5-012 for 12, while 1234 stays whole as P5-1234. The record id is joined outside arg(),
    // so a percent sign in it cannot be taken for a place marker.
    return recordId + QLatin1Char('-') + QStringLiteral("%1").arg(index, 3, 10, QLatin1Char('0'));
}

// Returns a list although one id is asked for, so the caller must check for an empty list before
// taking the first entry.
QCoro::Task<QList<ProductModel>> getProductWithRecordID(QString recordId)
{
    co_return co_await detail::readList<ProductModel>(QStringLiteral("GetProductWithRecordID.php"), detail::recordIdOnly(recordId));
}

// Asks for the DocNo under the fixed document type PDR. The strict key rule applies, so a reply
// without DocNo throws instead of yielding a blank number.
QCoro::Task<QString> getProductRunning()
{
    Fields f{detail::field("sDocType", QStringLiteral("PDR"))};
    co_return co_await detail::readKey(QStringLiteral("GetProductRunning.php"), f, QStringLiteral("DocNo"));
}

// Logs the main values before posting, so they are in the log even when the request then fails.
// The outcome is in the WriteResult and has to be looked at there.
QCoro::Task<WriteResult> updateProduct(ProductSaveFields product)
{
    qDebug().noquote() << "=== updateProduct API Call ===";
    // This address is built for the log alone; the post below is given the script name again.
    // Change both together, or the log will show another script than the one called.
    qDebug().noquote() << "url: " + scriptUrl(QStringLiteral("UpdateProductN2.php")).toString();
    qDebug().noquote() << "cloud: " + prefs::get(prefs::CloudID);
    qDebug().noquote() << "recordID: " + product.recordID;
    qDebug().noquote() << "productName: " + product.productName;
    qDebug().noquote() << "optionID: " + product.optionID;
    qDebug().noquote() << "choiceStatus: " + product.choiceStatus;
    qDebug().noquote() << "choiceLevel1: " + product.choiceLevel1 + " / " + product.choiceList1;
    qDebug().noquote() << "choiceLevel2: " + product.choiceLevel2 + " / " + product.choiceList2;
    qDebug().noquote() << "choiceLevel3: " + product.choiceLevel3 + " / " + product.choiceList3;
    // toFields makes the complete field list before the request starts, so the write does not
    // depend on the struct afterwards.
    co_return co_await detail::write(QStringLiteral("UpdateProductN2.php"), product.toFields());
}

// Writes just the three level and list pairs of a product, under the same field names that
// toFields uses. The seven strings alternate level and list, and the compiler will not notice a
// swapped pair.
QCoro::Task<WriteResult> updateProductChoice(QString recordId, QString choiceLevel1, QString choiceList1,
                                         QString choiceLevel2, QString choiceList2,
                                         QString choiceLevel3, QString choiceList3)
{
    Fields f{
        detail::field("sRecordID", recordId),
        detail::field("sChoiceLevel1", choiceLevel1), detail::field("sChoiceList1", choiceList1),
        detail::field("sChoiceLevel2", choiceLevel2), detail::field("sChoiceList2", choiceList2),
        detail::field("sChoiceLevel3", choiceLevel3), detail::field("sChoiceList3", choiceList3),
    };
    co_return co_await detail::write(QStringLiteral("UpdateProductChoice.php"), f);
}

// Gives back the service's text even for a refused status, so getting a string is no proof that
// the choices are gone; the caller has to read it. An exception from the post itself passes
// through.
QCoro::Task<QString> deleteAllChoice(QString recordId)
{
    co_return co_await detail::bodyOf(QStringLiteral("DeleteAllChoice.php"), detail::recordIdOnly(recordId));
}

// Posts one choice row, so a product with several combinations needs one call for each. The
// product goes as sRecordID and the row's own id as sR; mixing them up compiles without complaint.
QCoro::Task<QString> addChoiceItem(QString recordId, QString rowId,
                                   QString choiceName1, QString choiceValue1,
                                   QString choiceName2, QString choiceValue2,
                                   QString choiceName3, QString choiceValue3,
                                   QString price, QString cost, QString barCode, QString minimumStock)
{
    Fields f{
        detail::field("sRecordID", recordId), detail::field("sR", rowId),
        detail::field("sChoiceName1", choiceName1), detail::field("sChoiceValue1", choiceValue1),
        detail::field("sChoiceName2", choiceName2), detail::field("sChoiceValue2", choiceValue2),
        detail::field("sChoiceName3", choiceName3), detail::field("sChoiceValue3", choiceValue3),
        detail::field("sPrice", price), detail::field("sCost", cost), detail::field("sBarCode", barCode),
        detail::field("sMinimumStock", minimumStock),
    };
    co_return co_await detail::bodyOf(QStringLiteral("AddChoiceItem.php"), f);
}

// The script behind this is InActiveProduct.php, and its text is returned unjudged.
QCoro::Task<QString> deleteProductMaster(QString recordId)
{
    co_return co_await detail::bodyOf(QStringLiteral("InActiveProduct.php"), detail::recordIdOnly(recordId));
}

// Sends the image's name as an ordinary text field; the picture itself is not transferred by this
// call.
QCoro::Task<WriteResult> updateProductImageFile(QString recordId, QString imageFile)
{
    Fields f{detail::field("sRecordID", recordId), detail::field("sImageFile", imageFile)};
    co_return co_await detail::write(QStringLiteral("UpdateImageFile.php"), f);
}

// The record type must be written out in the call, because no argument of readList lets the
// compiler deduce it.
QCoro::Task<QList<OptionModel>> getOptionList()
{
    co_return co_await detail::readList<OptionModel>(QStringLiteral("GetOptionList.php"));
}

// Same record type as getOptionList but another script, so the two results are not
// interchangeable.
QCoro::Task<QList<OptionModel>> getOptionAllList()
{
    co_return co_await detail::readList<OptionModel>(QStringLiteral("GetOptionAllList.php"));
}

QCoro::Task<QString> updateOption(QString recordId, QString description)
{
    co_return co_await detail::bodyOf(QStringLiteral("UpdateOptions.php"), detail::idAndDescription(recordId, description));
}

QCoro::Task<WriteResult> inActiveOption(QString recordId)
{
    co_return co_await detail::write(QStringLiteral("InActiveOptions.php"), detail::recordIdOnly(recordId));
}

// Takes the id of the option group and names no single item; deleteOptionItem is the call for one
// of them.
QCoro::Task<WriteResult> deleteOptionAllItem(QString recordId)
{
    co_return co_await detail::write(QStringLiteral("DeleteOptionsAllItem.php"), detail::recordIdOnly(recordId));
}

QCoro::Task<QList<OptionItemModel>> getOptionItem(QString groupRecordId)
{
    co_return co_await detail::readList<OptionItemModel>(QStringLiteral("GetOptionItem.php"), detail::recordIdOnly(groupRecordId));
}

// sRecordID carries the group's id here, and the item within it is told by sItem. The mode is
// passed on unchecked, so the caller must use a value the script knows.
QCoro::Task<QString> updateOptionItem(QString mode, QString groupRecordId, QString item,
                                      QString description, QString charge)
{
    Fields f{
        detail::field("sMode", mode), detail::field("sRecordID", groupRecordId), detail::field("sItem", item),
        detail::field("sDescription", description), detail::field("sCharge", charge),
    };
    co_return co_await detail::bodyOf(QStringLiteral("UpdateOptionsItem.php"), f);
}

// The item is picked by its description within the group, not by its item number. The caller
// therefore has to pass the description as the service holds it, not a text just edited on screen.
QCoro::Task<QString> deleteOptionItem(QString groupRecordId, QString description)
{
    co_return co_await detail::bodyOf(QStringLiteral("DeleteOptionsItemDetail.php"), detail::idAndDescription(groupRecordId, description));
}

QCoro::Task<QString> updateDepartment(QString recordId, QString description)
{
    co_return co_await detail::bodyOf(QStringLiteral("UpdateDepartment.php"), detail::idAndDescription(recordId, description));
}

QCoro::Task<WriteResult> inActiveDepartment(QString recordId)
{
    co_return co_await detail::write(QStringLiteral("InActiveDepartment.php"), detail::recordIdOnly(recordId));
}

// The department's id goes out as sRecordID here, while the calls below that work on its product
// types send it as sDepartmentID.
QCoro::Task<WriteResult> deleteDepartmentProductTypeAll(QString departmentRecordId)
{
    co_return co_await detail::write(QStringLiteral("DeleteDepartmentProductTypeAll.php"), detail::recordIdOnly(departmentRecordId));
}

QCoro::Task<QList<DepartmentProductTypeModel>> getDepartmentProductType(QString departmentId)
{
    Fields f{detail::field("sDepartmentID", departmentId)};
    co_return co_await detail::readList<DepartmentProductTypeModel>(QStringLiteral("GetDepartmentProductTypeList.php"), f);
}

// Department first, product type second; both are plain strings, so a swap would go unnoticed
// until the service answers.
QCoro::Task<WriteResult> addNotExistProductTypeItem(QString departmentId, QString productTypeId)
{
    Fields f{detail::field("sDepartmentID", departmentId), detail::field("sProductTypeID", productTypeId)};
    co_return co_await detail::write(QStringLiteral("AddNotExistProductTypeItem.php"), f);
}

// The selectCheck value is handed on as it is, with no conversion from a checkbox state here.
QCoro::Task<WriteResult> updateDepartmentProductItem(QString departmentId, QString productTypeId, QString selectCheck)
{
    Fields f{
        detail::field("sDepartmentID", departmentId), detail::field("sProductTypeID", productTypeId),
        detail::field("sSelectCheck", selectCheck),
    };
    co_return co_await detail::write(QStringLiteral("UpdateDepartmentProductTypeItem.php"), f);
}

// No department is sent: the one id given must by itself identify the entry to delete.
QCoro::Task<WriteResult> deleteDepartmentProductType(QString productTypeRecordId)
{
    co_return co_await detail::write(QStringLiteral("DeleteDepartmentProductType.php"), detail::recordIdOnly(productTypeRecordId));
}

QCoro::Task<QList<ProductTypeModel>> getProductTypeList()
{
    co_return co_await detail::readList<ProductTypeModel>(QStringLiteral("GetProductType.php"));
}

// Reads the same script as getProductTypeList into another record type. A change in that reply
// touches both readers.
QCoro::Task<QList<ListViewModel>> getProductTypeListView()
{
    co_return co_await detail::readList<ListViewModel>(QStringLiteral("GetProductType.php"));
}

QCoro::Task<QString> updateProductType(QString recordId, QString description)
{
    co_return co_await detail::bodyOf(QStringLiteral("UpdateProductType.php"), detail::idAndDescription(recordId, description));
}

QCoro::Task<WriteResult> inActiveProductType(QString recordId)
{
    co_return co_await detail::write(QStringLiteral("InActiveProductType.php"), detail::recordIdOnly(recordId));
}

// Places one row per call. Reordering five types takes five calls, and as each reports by itself,
// a failure at the third leaves the first two already sent.
QCoro::Task<WriteResult> sortProductType(QString recordId, QString position)
{
    co_return co_await detail::write(QStringLiteral("UpdateProductTypeSort.php"), detail::idAndSort(recordId, position));
}

QCoro::Task<QString> updateRemark(QString recordId, QString description)
{
    co_return co_await detail::bodyOf(QStringLiteral("UpdateRemark.php"), detail::idAndDescription(recordId, description));
}

QCoro::Task<WriteResult> deleteRemark(QString recordId)
{
    co_return co_await detail::write(QStringLiteral("DeleteRemark.php"), detail::recordIdOnly(recordId));
}

// The device identifier is read from the preferences on each call, so a changed setting counts
// from the next one.
QCoro::Task<QList<CouponModel>> getCouponList()
{
    Fields f{detail::field("sDeviceID", detail::deviceId())};
    co_return co_await detail::readList<CouponModel>(QStringLiteral("GetCouponList.php"), f);
}

// Same request as getCouponList; use it where a failed read must not be shown as having no coupons
// and an exception is unwelcome.
QCoro::Task<ListResult<CouponModel>> getCouponListChecked()
{
    Fields f{detail::field("sDeviceID", detail::deviceId())};
    co_return co_await readListChecked<CouponModel>(QStringLiteral("GetCouponList.php"), f);
}

// Only the id, codes, name and price are taken from the coupon; the other four fields are
// constants. The discount flag is "0" while the remaining three are "N", so they cannot share one
// value.
QCoro::Task<WriteResult> updateCoupon(CouponModel coupon)
{
    // A coupon is never discountable, offered to the self-order, ranked or stocked.
    Fields f{
        detail::field("sRecordID", coupon.recordID), detail::field("sProductCode", coupon.productCode),
        detail::field("sBarCode", coupon.barCode), detail::field("sProductName", coupon.productName),
        detail::field("sDiscountAble", QStringLiteral("0")), detail::field("sQrSelfOrder", QStringLiteral("N")),
        detail::field("sRank", QStringLiteral("N")), detail::field("sStock", QStringLiteral("N")),
        detail::field("sPrice", coupon.price),
    };
    co_return co_await detail::write(QStringLiteral("UpdateCoupon.php"), f);
}

// Returns the service's text and not a WriteResult, unlike updateCoupon, so success has to be
// judged from that text.
QCoro::Task<QString> deleteCoupon(QString recordId)
{
    co_return co_await detail::bodyOf(QStringLiteral("DeleteCoupon.php"), detail::recordIdOnly(recordId));
}

} // namespace myAPI
