-- reply: text
-- Record id "-1" adds a product; the reply is the saved product's record id,
-- "0" when nothing was saved (no name, an unknown record, or a product code
-- that another active product has). On-hand stock moves only through stock
-- documents, so sOnHand is not stored here.
UPDATE product
   SET ProductCode = :sProductCode, BarCode = :sBarCode, ProductName = trim(:sProductName),
       ProductTypeID = :sProductTypeID, ProductCost = :sCost, NetPrice = :sNetPrice, RetailPrice = :sPrice,
       DiscountAble = :sDiscountAble, Stock = :sStock, MinimumStock = :sMinimumStock,
       SelfOrder = :sSelfOrder, Buffet = :sBuffet, Rank = :sRank, ProductBestSale = :sProductBestSale,
       StockType = :sStockType, UST = :sUST, UnitMeasure = :sUnitMeasure, UnitDisplay = :sUnitDisplay,
       UnitRate = :sUnitRate, ChoiceStatus = :sChoiceStatus, ProductImageFile = :sImageFile,
       OptionID = :sOptionID, Favorites = :sFavorites,
       ChoiceLevel1 = :sChoiceLevel1, ChoiceList1 = :sChoiceList1, ChoiceLevel2 = :sChoiceLevel2,
       ChoiceList2 = :sChoiceList2, ChoiceLevel3 = :sChoiceLevel3, ChoiceList3 = :sChoiceList3
 WHERE :sRecordID <> '-1' AND RecordID = :sRecordID AND trim(:sProductName) <> ''
   AND NOT EXISTS (SELECT 1 FROM product o WHERE o.Status = 'A' AND :sProductCode <> ''
                      AND o.ProductCode = :sProductCode AND o.RecordID <> :sRecordID);
INSERT INTO bo_save_result (id, code) VALUES (1, CASE WHEN changes() > 0 THEN :sRecordID ELSE '0' END)
ON CONFLICT (id) DO UPDATE SET code = excluded.code;
INSERT INTO product (Status, ProductCode, BarCode, ProductName, ProductTypeID, ProductCost, NetPrice, RetailPrice,
                     DiscountAble, Stock, MinimumStock, SelfOrder, Buffet, Rank, ProductBestSale, StockType, UST,
                     UnitMeasure, UnitDisplay, UnitRate, ChoiceStatus, ProductImageFile, OptionID, Favorites,
                     ChoiceLevel1, ChoiceList1, ChoiceLevel2, ChoiceList2, ChoiceLevel3, ChoiceList3)
SELECT 'A', :sProductCode, :sBarCode, trim(:sProductName), :sProductTypeID, :sCost, :sNetPrice, :sPrice,
       :sDiscountAble, :sStock, :sMinimumStock, :sSelfOrder, :sBuffet, :sRank, :sProductBestSale, :sStockType, :sUST,
       :sUnitMeasure, :sUnitDisplay, :sUnitRate, :sChoiceStatus, :sImageFile, :sOptionID, :sFavorites,
       :sChoiceLevel1, :sChoiceList1, :sChoiceLevel2, :sChoiceList2, :sChoiceLevel3, :sChoiceList3
 WHERE :sRecordID = '-1' AND trim(:sProductName) <> ''
   AND NOT EXISTS (SELECT 1 FROM product o WHERE o.Status = 'A' AND :sProductCode <> '' AND o.ProductCode = :sProductCode);
UPDATE bo_save_result SET code = CAST(last_insert_rowid() AS TEXT)
 WHERE id = 1 AND :sRecordID = '-1' AND changes() > 0;
INSERT INTO bo_product_flags (RecordID, QrSelfOrder)
SELECT CAST(code AS INTEGER), :sQrSelfOrder FROM bo_save_result WHERE id = 1 AND code <> '0'
ON CONFLICT (RecordID) DO UPDATE SET QrSelfOrder = excluded.QrSelfOrder;
SELECT code FROM bo_save_result WHERE id = 1;
