-- reply: none
-- "A" appends a row to the terminal's cart; "D" adds the quantity to the
-- terminal's row sRecordID. A quantity that is not a plain number stores nothing.
INSERT INTO sale_item_temp (DeviceID, ProductID, ProductItem, Qty, UnitPrice, ProductCost, Stock,
       DiscountAble, ChoiceValue1, ChoiceValue2, ChoiceValue3, OptionID, OptionName1, OptionValue1, OptionName2, OptionValue2, OptionName3, OptionValue3, OptionName4, OptionValue4, OptionName5, OptionValue5, OptionName6, OptionValue6, Remark)
SELECT :sDeviceID, :sProductID, :sProductItem, trim(:sQty), :sUnitPrice, :sCost, :sStock,
       :sDiscountAble, :sChoiceValue1, :sChoiceValue2, :sChoiceValue3, :sOptionID, :sOptionName1, :sOptionValue1, :sOptionName2, :sOptionValue2, :sOptionName3, :sOptionValue3, :sOptionName4, :sOptionValue4, :sOptionName5, :sOptionValue5, :sOptionName6, :sOptionValue6, :sRemark
 WHERE :sAddMode = 'A' AND :sDeviceID <> '' AND trim(:sQty) GLOB '*[0-9]*' AND trim(:sQty) NOT GLOB '*[^0-9.+-]*';
UPDATE sale_item_temp
   SET Qty = CASE WHEN (CAST(Qty AS REAL) + CAST(trim(:sQty) AS REAL)) = CAST((CAST(Qty AS REAL) + CAST(trim(:sQty) AS REAL)) AS INTEGER) THEN CAST(CAST((CAST(Qty AS REAL) + CAST(trim(:sQty) AS REAL)) AS INTEGER) AS TEXT) ELSE CAST((CAST(Qty AS REAL) + CAST(trim(:sQty) AS REAL)) AS TEXT) END
 WHERE :sAddMode = 'D' AND DeviceID = :sDeviceID AND CAST(RecordID AS TEXT) = :sRecordID
   AND trim(:sQty) GLOB '*[0-9]*' AND trim(:sQty) NOT GLOB '*[^0-9.+-]*';
