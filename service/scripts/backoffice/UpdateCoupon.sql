-- reply: none
-- A coupon is a product of its own with one plain sellable row at its price.
UPDATE product
   SET ProductCode = :sProductCode, BarCode = :sBarCode, ProductName = trim(:sProductName),
       DiscountAble = :sDiscountAble, SelfOrder = :sQrSelfOrder, Rank = :sRank, Stock = :sStock,
       RetailPrice = :sPrice, NetPrice = :sPrice
 WHERE :sRecordID <> '-1' AND RecordID = :sRecordID AND RecordID IN (SELECT RecordID FROM bo_coupon)
   AND trim(:sProductName) <> '';
INSERT INTO bo_save_result (id, code) VALUES (1, CASE WHEN changes() > 0 THEN :sRecordID ELSE '0' END)
ON CONFLICT (id) DO UPDATE SET code = excluded.code;
INSERT INTO product (Status, ProductCode, BarCode, ProductName, DiscountAble, SelfOrder, Rank, Stock,
                     RetailPrice, NetPrice, ChoiceStatus, OptionID)
SELECT 'A', :sProductCode, :sBarCode, trim(:sProductName), :sDiscountAble, :sQrSelfOrder, :sRank, :sStock,
       :sPrice, :sPrice, 'I', '0'
 WHERE :sRecordID = '-1' AND trim(:sProductName) <> '';
UPDATE bo_save_result SET code = CAST(last_insert_rowid() AS TEXT)
 WHERE id = 1 AND :sRecordID = '-1' AND changes() > 0;
INSERT OR IGNORE INTO bo_coupon (RecordID)
SELECT CAST(code AS INTEGER) FROM bo_save_result WHERE id = 1 AND code <> '0';
DELETE FROM product_choice WHERE ProductID = (SELECT code FROM bo_save_result WHERE id = 1);
INSERT INTO product_choice (ProductID, Status, Item, OptionID, Cost, Price, BarCode)
SELECT code, 'A', code, '0', '0', :sPrice, :sBarCode FROM bo_save_result WHERE id = 1 AND code <> '0';
SELECT code FROM bo_save_result WHERE id = 1;
