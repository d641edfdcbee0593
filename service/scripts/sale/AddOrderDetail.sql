-- reply: text
-- One line of an order; its product type comes from the product. A repeat
-- is stored again as a second row.
INSERT INTO order_detail (OrderID, ItemNo, Item, ProductCode, ProductName, OrderQty, OrderCost,
       DiscountAble, Stock, Remark, ChoiceValue1, ChoiceValue2, ChoiceValue3, OrderPrice,
       OptionName1, OptionValue1, OptionName2, OptionValue2, OptionName3, OptionValue3, OptionName4, OptionValue4, OptionName5, OptionValue5, OptionName6, OptionValue6, ProductTypeID)
SELECT :sOrderID, CAST(:sItemNo AS INTEGER), :sItem, :sProductCode, :sProductName, :sQty, :sCost,
       :sDiscountAble, :sStock, :sRemark, :sChoiceValue1, :sChoiceValue2, :sChoiceValue3, :sUnitPrice,
       :sOptionName1, :sOptionValue1, :sOptionName2, :sOptionValue2, :sOptionName3, :sOptionValue3, :sOptionName4, :sOptionValue4, :sOptionName5, :sOptionValue5, :sOptionName6, :sOptionValue6,
       COALESCE((SELECT ProductTypeID FROM product WHERE CAST(RecordID AS TEXT) = :sProductCode), '')
 WHERE EXISTS (SELECT 1 FROM order_header WHERE OrderID = :sOrderID)
   AND :sItemNo <> '' AND :sItemNo NOT GLOB '*[^0-9]*';
SELECT CASE WHEN changes() > 0 THEN 'OK' ELSE 'NO-CHANGE' END;
