#pragma once
// Menu catalogue: products with their choice rows and picture, option groups
// and items, departments and their product types, product types, remarks,
// coupons.

#include "client/ApiCore.h"

#include "records/CouponModel.h"
#include "records/DepartmentProductTypeModel.h"
#include "records/ListViewModel.h"
#include "records/OptionItemModel.h"
#include "records/OptionModel.h"
#include "records/ProductModel.h"
#include "records/ProductTypeModel.h"

#include <QList>
#include <QString>

namespace myAPI {

// The 32 texts of a product save, in the order they are posted.
struct ProductSaveFields {
    QString recordID;        // "-1" adds a product
    QString productCode;
    QString barCode;
    QString productName;
    QString productTypeID;
    QString cost;
    QString netPrice;
    QString price;
    QString discountAble;    // "1" or "0"
    QString qrSelfOrder;     // "Y" or "N"
    QString stock;
    QString onHand;
    QString minimumStock;
    QString selfOrder;
    QString buffet;
    QString rank;
    QString productBestSale;
    QString stockType;
    QString ust;
    QString unitMeasure;
    QString unitDisplay;
    QString unitRate;
    QString choiceStatus;    // "A" with choice levels, "I" without
    QString imageFile;
    QString optionID;
    QString favorites;
    QString choiceLevel1;
    QString choiceList1;
    QString choiceLevel2;
    QString choiceList2;
    QString choiceLevel3;
    QString choiceList3;

    Fields toFields() const;
};

// Products.
QCoro::Task<QList<ProductModel>> getProductWithRecordID(QString recordId);
QCoro::Task<QString> getProductRunning();
// Stored: the body is the saved product's record id ("-1" or "0" is a failed save).
QCoro::Task<WriteResult> updateProduct(ProductSaveFields product);
// Stored: the body is "UPDATE-COMPLETE".
QCoro::Task<WriteResult> updateProductChoice(QString recordId, QString choiceLevel1, QString choiceList1,
                                         QString choiceLevel2, QString choiceList2,
                                         QString choiceLevel3, QString choiceList3);
QCoro::Task<QString> deleteAllChoice(QString recordId);
// rowId: the record id for the first row, then record id + "-001", "-002" ...
QCoro::Task<QString> addChoiceItem(QString recordId, QString rowId,
                                   QString choiceName1, QString choiceValue1,
                                   QString choiceName2, QString choiceValue2,
                                   QString choiceName3, QString choiceValue3,
                                   QString price, QString cost, QString barCode, QString minimumStock);
QCoro::Task<QString> deleteProductMaster(QString recordId);
QCoro::Task<WriteResult> updateProductImageFile(QString recordId, QString imageFile);
// The item id of a product's choice row at index (0 = the record id itself).
QString choiceRowId(const QString &recordId, int index);

// Option groups and their items.
QCoro::Task<QList<OptionModel>> getOptionList();
QCoro::Task<QList<OptionModel>> getOptionAllList();
QCoro::Task<QString> updateOption(QString recordId, QString description);
QCoro::Task<WriteResult> inActiveOption(QString recordId);
QCoro::Task<WriteResult> deleteOptionAllItem(QString recordId);
QCoro::Task<QList<OptionItemModel>> getOptionItem(QString groupRecordId);
// mode "A" adds, "E" edits the item of that number.
QCoro::Task<QString> updateOptionItem(QString mode, QString groupRecordId, QString item,
                                      QString description, QString charge);
QCoro::Task<QString> deleteOptionItem(QString groupRecordId, QString description);

// Departments.
QCoro::Task<QString> updateDepartment(QString recordId, QString description);
QCoro::Task<WriteResult> inActiveDepartment(QString recordId);
QCoro::Task<WriteResult> deleteDepartmentProductTypeAll(QString departmentRecordId);
QCoro::Task<QList<DepartmentProductTypeModel>> getDepartmentProductType(QString departmentId);
QCoro::Task<WriteResult> addNotExistProductTypeItem(QString departmentId, QString productTypeId);
QCoro::Task<WriteResult> updateDepartmentProductItem(QString departmentId, QString productTypeId, QString selectCheck);
QCoro::Task<WriteResult> deleteDepartmentProductType(QString productTypeRecordId);

// Product types.
QCoro::Task<QList<ProductTypeModel>> getProductTypeList();
QCoro::Task<QList<ListViewModel>> getProductTypeListView();
QCoro::Task<QString> updateProductType(QString recordId, QString description);
QCoro::Task<WriteResult> inActiveProductType(QString recordId);
QCoro::Task<WriteResult> sortProductType(QString recordId, QString position);

// Remarks.
QCoro::Task<QString> updateRemark(QString recordId, QString description);
QCoro::Task<WriteResult> deleteRemark(QString recordId);

// Coupons.
QCoro::Task<QList<CouponModel>> getCouponList();
// The same, or nullopt when the list could not be read (for a read-back).
QCoro::Task<ListResult<CouponModel>> getCouponListChecked();
QCoro::Task<WriteResult> updateCoupon(CouponModel coupon);
QCoro::Task<QString> deleteCoupon(QString recordId);

} // namespace myAPI
