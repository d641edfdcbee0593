-- reply: list
SELECT d.Status, d.UpdateType, d.DocNo, CAST(d.ItemNo AS TEXT) AS ItemNo, d.ProductCode, d.Item, d.ChoiceValue1, d.ChoiceValue2, d.ChoiceValue3, d.ProductName, '' AS OrderUnit, '' AS ProductUrl, d.Qty, d.UnitCost, d.UnitPrice, d.DiscountAble, d.Buffet, d.Remark, '' AS PrintNode, d.Stock, '' AS OptionID, d.OptionName1, d.OptionValue1, d.OptionName2, d.OptionValue2, d.OptionName3, d.OptionValue3, d.OptionName4, d.OptionValue4, d.OptionName5, d.OptionValue5, d.OptionName6, d.OptionValue6
  FROM preview_bill_detail d
 WHERE d.DeviceID = :sDeviceID AND d.DocNo = :sDocNo
 ORDER BY d.ItemNo;
