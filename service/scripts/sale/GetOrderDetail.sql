-- reply: list
-- The standing lines of one order in line order.
SELECT CAST(ItemNo AS TEXT) AS ItemNo, ProductName, OrderQty, OrderPrice, DiscountAble,
       ChoiceValue1, ChoiceValue2, ChoiceValue3,
       OptionName1, OptionValue1, OptionName2, OptionValue2, OptionName3, OptionValue3,
       OptionName4, OptionValue4, OptionName5, OptionValue5, OptionName6, OptionValue6, Remark
  FROM order_detail
 WHERE OrderID = :sDocNo AND Status = 'A'
 ORDER BY ItemNo;
