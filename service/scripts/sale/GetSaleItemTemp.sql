-- reply: list
-- The terminal's cart rows in the order they were added.
SELECT s.RecordID, s.ProductID, s.ProductItem, COALESCE(p.ProductName, '') AS ProductName,
       s.Qty, s.UnitPrice, s.ProductCost, s.Stock, s.DiscountAble,
       COALESCE(p.ChoiceLevel1, '') AS ChoiceLevel1, COALESCE(p.ChoiceLevel2, '') AS ChoiceLevel2,
       COALESCE(p.ChoiceLevel3, '') AS ChoiceLevel3,
       s.ChoiceValue1, s.ChoiceValue2, s.ChoiceValue3, s.OptionID,
       s.OptionName1, s.OptionName2, s.OptionName3, s.OptionName4, s.OptionName5, s.OptionName6,
       s.OptionValue1, s.OptionValue2, s.OptionValue3, s.OptionValue4, s.OptionValue5, s.OptionValue6,
       s.Remark
  FROM sale_item_temp s LEFT JOIN product p ON CAST(p.RecordID AS TEXT) = s.ProductID
 WHERE s.DeviceID = :sDeviceID AND :sDeviceID <> ''
 ORDER BY s.RecordID;
