#include "CatalogueApi.h"

#include "CallHelpers.h"

#include <QDebug>

namespace myAPI {

using namespace detail;

namespace {
// What the product saves answer when the service does not take them.
const QString kUpdateError = QStringLiteral("UPDATE-ERROR");
} // namespace

Fields ProductSaveFields::toFields() const
{
    return {
        field("sRecordID", recordID), field("sProductCode", productCode), field("sBarCode", barCode),
        field("sProductName", productName), field("sProductTypeID", productTypeID), field("sCost", cost),
        field("sNetPrice", netPrice), field("sPrice", price), field("sDiscountAble", discountAble),
        field("sQrSelfOrder", qrSelfOrder), field("sStock", stock), field("sOnHand", onHand),
        field("sMinimumStock", minimumStock), field("sSelfOrder", selfOrder), field("sBuffet", buffet),
        field("sRank", rank), field("sProductBestSale", productBestSale), field("sStockType", stockType),
        field("sUST", ust), field("sUnitMeasure", unitMeasure), field("sUnitDisplay", unitDisplay),
        field("sUnitRate", unitRate), field("sChoiceStatus", choiceStatus), field("sImageFile", imageFile),
        field("sOptionID", optionID), field("sFavorites", favorites),
        field("sChoiceLevel1", choiceLevel1), field("sChoiceList1", choiceList1),
        field("sChoiceLevel2", choiceLevel2), field("sChoiceList2", choiceList2),
        field("sChoiceLevel3", choiceLevel3), field("sChoiceList3", choiceList3),
    };
}

QString choiceRowId(const QString &recordId, int index)
{
    if (index <= 0)
        return recordId;
    return recordId + QLatin1Char('-') + QStringLiteral("%1").arg(index, 3, 10, QLatin1Char('0'));
}

QCoro::Task<QList<ProductModel>> getProductWithRecordID(QString recordId)
{
    co_return co_await readList<ProductModel>(QStringLiteral("GetProductWithRecordID.php"), recordIdOnly(recordId));
}

QCoro::Task<QString> getProductRunning()
{
    Fields f{field("sDocType", QStringLiteral("PDR"))};
    co_return co_await readKey(QStringLiteral("GetProductRunning.php"), f, QStringLiteral("DocNo"));
}

QCoro::Task<QString> updateProduct(ProductSaveFields product)
{
    qDebug().noquote() << "=== updateProduct API Call ===";
    qDebug().noquote() << "url: " + scriptUrl(QStringLiteral("UpdateProductN2.php")).toString();
    qDebug().noquote() << "cloud: " + prefs::get(prefs::CloudID);
    qDebug().noquote() << "recordID: " + product.recordID;
    qDebug().noquote() << "productName: " + product.productName;
    qDebug().noquote() << "optionID: " + product.optionID;
    qDebug().noquote() << "choiceStatus: " + product.choiceStatus;
    qDebug().noquote() << "choiceLevel1: " + product.choiceLevel1 + " / " + product.choiceList1;
    qDebug().noquote() << "choiceLevel2: " + product.choiceLevel2 + " / " + product.choiceList2;
    qDebug().noquote() << "choiceLevel3: " + product.choiceLevel3 + " / " + product.choiceList3;
    co_return co_await bodyOr(QStringLiteral("UpdateProductN2.php"), product.toFields(), kUpdateError);
}

QCoro::Task<QString> updateProductChoice(QString recordId, QString choiceLevel1, QString choiceList1,
                                         QString choiceLevel2, QString choiceList2,
                                         QString choiceLevel3, QString choiceList3)
{
    Fields f{
        field("sRecordID", recordId),
        field("sChoiceLevel1", choiceLevel1), field("sChoiceList1", choiceList1),
        field("sChoiceLevel2", choiceLevel2), field("sChoiceList2", choiceList2),
        field("sChoiceLevel3", choiceLevel3), field("sChoiceList3", choiceList3),
    };
    co_return co_await bodyOr(QStringLiteral("UpdateProductChoice.php"), f, kUpdateError);
}

QCoro::Task<QString> deleteAllChoice(QString recordId)
{
    co_return co_await bodyOf(QStringLiteral("DeleteAllChoice.php"), recordIdOnly(recordId));
}

QCoro::Task<QString> addChoiceItem(QString recordId, QString rowId,
                                   QString choiceName1, QString choiceValue1,
                                   QString choiceName2, QString choiceValue2,
                                   QString choiceName3, QString choiceValue3,
                                   QString price, QString cost, QString barCode, QString minimumStock)
{
    Fields f{
        field("sRecordID", recordId), field("sR", rowId),
        field("sChoiceName1", choiceName1), field("sChoiceValue1", choiceValue1),
        field("sChoiceName2", choiceName2), field("sChoiceValue2", choiceValue2),
        field("sChoiceName3", choiceName3), field("sChoiceValue3", choiceValue3),
        field("sPrice", price), field("sCost", cost), field("sBarCode", barCode),
        field("sMinimumStock", minimumStock),
    };
    co_return co_await bodyOf(QStringLiteral("AddChoiceItem.php"), f);
}

QCoro::Task<QString> deleteProductMaster(QString recordId)
{
    co_return co_await bodyOf(QStringLiteral("InActiveProduct.php"), recordIdOnly(recordId));
}

QCoro::Task<WriteResult> updateProductImageFile(QString recordId, QString imageFile)
{
    Fields f{field("sRecordID", recordId), field("sImageFile", imageFile)};
    co_return co_await write(QStringLiteral("UpdateImageFile.php"), f);
}

QCoro::Task<QList<OptionModel>> getOptionList()
{
    co_return co_await readList<OptionModel>(QStringLiteral("GetOptionList.php"));
}

QCoro::Task<QList<OptionModel>> getOptionAllList()
{
    co_return co_await readList<OptionModel>(QStringLiteral("GetOptionAllList.php"));
}

QCoro::Task<QString> updateOption(QString recordId, QString description)
{
    co_return co_await bodyOf(QStringLiteral("UpdateOptions.php"), idAndDescription(recordId, description));
}

QCoro::Task<WriteResult> inActiveOption(QString recordId)
{
    co_return co_await write(QStringLiteral("InActiveOptions.php"), recordIdOnly(recordId));
}

QCoro::Task<WriteResult> deleteOptionAllItem(QString recordId)
{
    co_return co_await write(QStringLiteral("DeleteOptionsAllItem.php"), recordIdOnly(recordId));
}

QCoro::Task<QList<OptionItemModel>> getOptionItem(QString groupRecordId)
{
    co_return co_await readList<OptionItemModel>(QStringLiteral("GetOptionItem.php"), recordIdOnly(groupRecordId));
}

QCoro::Task<QString> updateOptionItem(QString mode, QString groupRecordId, QString item,
                                      QString description, QString charge)
{
    Fields f{
        field("sMode", mode), field("sRecordID", groupRecordId), field("sItem", item),
        field("sDescription", description), field("sCharge", charge),
    };
    co_return co_await bodyOf(QStringLiteral("UpdateOptionsItem.php"), f);
}

QCoro::Task<QString> deleteOptionItem(QString groupRecordId, QString description)
{
    co_return co_await bodyOf(QStringLiteral("DeleteOptionsItemDetail.php"), idAndDescription(groupRecordId, description));
}

QCoro::Task<QString> updateDepartment(QString recordId, QString description)
{
    co_return co_await bodyOf(QStringLiteral("UpdateDepartment.php"), idAndDescription(recordId, description));
}

QCoro::Task<WriteResult> inActiveDepartment(QString recordId)
{
    co_return co_await write(QStringLiteral("InActiveDepartment.php"), recordIdOnly(recordId));
}

QCoro::Task<WriteResult> deleteDepartmentProductTypeAll(QString departmentRecordId)
{
    co_return co_await write(QStringLiteral("DeleteDepartmentProductTypeAll.php"), recordIdOnly(departmentRecordId));
}

QCoro::Task<QList<DepartmentProductTypeModel>> getDepartmentProductType(QString departmentId)
{
    Fields f{field("sDepartmentID", departmentId)};
    co_return co_await readList<DepartmentProductTypeModel>(QStringLiteral("GetDepartmentProductTypeList.php"), f);
}

QCoro::Task<WriteResult> addNotExistProductTypeItem(QString departmentId, QString productTypeId)
{
    Fields f{field("sDepartmentID", departmentId), field("sProductTypeID", productTypeId)};
    co_return co_await write(QStringLiteral("AddNotExistProductTypeItem.php"), f);
}

QCoro::Task<WriteResult> updateDepartmentProductItem(QString departmentId, QString productTypeId, QString selectCheck)
{
    Fields f{
        field("sDepartmentID", departmentId), field("sProductTypeID", productTypeId),
        field("sSelectCheck", selectCheck),
    };
    co_return co_await write(QStringLiteral("UpdateDepartmentProductTypeItem.php"), f);
}

QCoro::Task<WriteResult> deleteDepartmentProductType(QString productTypeRecordId)
{
    co_return co_await write(QStringLiteral("DeleteDepartmentProductType.php"), recordIdOnly(productTypeRecordId));
}

QCoro::Task<QList<ProductTypeModel>> getProductTypeList()
{
    co_return co_await readList<ProductTypeModel>(QStringLiteral("GetProductType.php"));
}

QCoro::Task<QList<ListViewModel>> getProductTypeListView()
{
    co_return co_await readList<ListViewModel>(QStringLiteral("GetProductType.php"));
}

QCoro::Task<QString> updateProductType(QString recordId, QString description)
{
    co_return co_await bodyOf(QStringLiteral("UpdateProductType.php"), idAndDescription(recordId, description));
}

QCoro::Task<WriteResult> inActiveProductType(QString recordId)
{
    co_return co_await write(QStringLiteral("InActiveProductType.php"), recordIdOnly(recordId));
}

QCoro::Task<WriteResult> sortProductType(QString recordId, QString position)
{
    co_return co_await write(QStringLiteral("UpdateProductTypeSort.php"), idAndSort(recordId, position));
}

QCoro::Task<QString> updateRemark(QString recordId, QString description)
{
    co_return co_await bodyOf(QStringLiteral("UpdateRemark.php"), idAndDescription(recordId, description));
}

QCoro::Task<WriteResult> deleteRemark(QString recordId)
{
    co_return co_await write(QStringLiteral("DeleteRemark.php"), recordIdOnly(recordId));
}

QCoro::Task<QList<CouponModel>> getCouponList()
{
    Fields f{field("sDeviceID", deviceId())};
    co_return co_await readList<CouponModel>(QStringLiteral("GetCouponList.php"), f);
}

QCoro::Task<WriteResult> updateCoupon(CouponModel coupon)
{
    // A coupon is never discountable, offered to the self-order, ranked or stocked.
    Fields f{
        field("sRecordID", coupon.recordID), field("sProductCode", coupon.productCode),
        field("sBarCode", coupon.barCode), field("sProductName", coupon.productName),
        field("sDiscountAble", QStringLiteral("0")), field("sQrSelfOrder", QStringLiteral("N")),
        field("sRank", QStringLiteral("N")), field("sStock", QStringLiteral("N")),
        field("sPrice", coupon.price),
    };
    co_return co_await write(QStringLiteral("UpdateCoupon.php"), f);
}

QCoro::Task<QString> deleteCoupon(QString recordId)
{
    co_return co_await bodyOf(QStringLiteral("DeleteCoupon.php"), recordIdOnly(recordId));
}

} // namespace myAPI
