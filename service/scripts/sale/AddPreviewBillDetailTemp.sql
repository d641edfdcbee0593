-- reply: none
-- A repeated line is a second row: the check list is written again only
-- after BuildPreviewBill*Temp cleared its number.
INSERT INTO preview_bill_detail (DeviceID, UpdateType, DocNo, ItemNo, ProductCode, Item, ProductName, Qty, UnitCost, DiscountAble, Buffet, Remark, ChoiceValue1, ChoiceValue2, ChoiceValue3, UnitPrice, OptionName1, OptionValue1, OptionName2, OptionValue2, OptionName3, OptionValue3, OptionName4, OptionValue4, OptionName5, OptionValue5, OptionName6, OptionValue6, Stock)
SELECT :sDeviceID, :sUpdateType, :sDocNo, CAST(:sItemNo AS INTEGER), :sProductCode, :sItem, :sProductName, :sQty, :sCost, :sDiscountAble, :sBuffet, :sRemark, :sChoiceValue1, :sChoiceValue2, :sChoiceValue3, :sUnitPrice, :sOptionName1, :sOptionValue1, :sOptionName2, :sOptionValue2, :sOptionName3, :sOptionValue3, :sOptionName4, :sOptionValue4, :sOptionName5, :sOptionValue5, :sOptionName6, :sOptionValue6, :sStock
 WHERE :sDocNo <> '' AND :sDeviceID <> '' AND :sItemNo <> '' AND :sItemNo NOT GLOB '*[^0-9]*';
