-- reply: none
-- Replaces the terminal's row sRecordID with the edited values.
UPDATE sale_item_temp
   SET ProductID = :sProductID, ProductItem = :sItem, Qty = trim(:sQty), UnitPrice = :sUnitPrice,
       ProductCost = :sCost, Stock = :sStock, DiscountAble = :sDiscountAble,
       ChoiceValue1 = :sChoiceValue1, ChoiceValue2 = :sChoiceValue2, ChoiceValue3 = :sChoiceValue3,
       OptionID = :sOptionID,
       OptionName1 = :sOptionName1, OptionValue1 = :sOptionValue1, OptionName2 = :sOptionName2, OptionValue2 = :sOptionValue2, OptionName3 = :sOptionName3, OptionValue3 = :sOptionValue3, OptionName4 = :sOptionName4, OptionValue4 = :sOptionValue4, OptionName5 = :sOptionName5, OptionValue5 = :sOptionValue5, OptionName6 = :sOptionName6, OptionValue6 = :sOptionValue6,
       Remark = :sRemark
 WHERE DeviceID = :sDeviceID AND CAST(RecordID AS TEXT) = :sRecordID
   AND trim(:sQty) GLOB '*[0-9]*' AND trim(:sQty) NOT GLOB '*[^0-9.+-]*';
