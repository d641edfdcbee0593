-- reply: list
SELECT p.RecordID, CAST(p.RecordID AS TEXT) AS Item, p.ProductTypeID,
       coalesce(t.Description, '') AS ProductTypeName, p.ProductCode, p.BarCode, p.MinimumStock,
       p.RetailPrice, p.ProductCost, p.ProductName, p.ProductImageFile, p.DiscountAble, p.SelfOrder, p.Stock,
       p.RetailPrice AS Price, p.ProductCost AS Cost, '' AS ChoiceValue1, '' AS ChoiceValue2, '' AS ChoiceValue3,
       p.ChoiceStatus, p.OptionID, p.Favorites, p.ChoiceLevel1, p.ChoiceLevel2, p.ChoiceLevel3,
       p.ChoiceList1, p.ChoiceList2, p.ChoiceList3, p.Rank, p.UnitDisplay
  FROM product p
  JOIN bo_coupon c ON c.RecordID = p.RecordID
  LEFT JOIN product_type t ON CAST(t.RecordID AS TEXT) = p.ProductTypeID
 WHERE p.Status = 'A'
 ORDER BY p.RecordID;
