-- reply: list
SELECT p.Status, p.RecordID, p.ProductCode, p.BarCode, p.MinimumStock, p.ProductName,
       p.ProductImageFile, p.ProductTypeID, p.ProductCost, p.NetPrice, p.DiscountAble, p.ProductBestSale,
       p.RetailPrice, p.SelfOrder, p.Buffet, p.Rank,
       CAST(coalesce((SELECT round(sum(s.Qty), 3) FROM stock_onhand s WHERE s.ProductID = CAST(p.RecordID AS TEXT)), 0) AS TEXT) AS OnHand,
       p.Stock, p.UST, p.StockType, p.UnitMeasure, p.UnitDisplay, p.UnitRate, p.ChoiceStatus, p.OptionID,
       p.Favorites, p.ChoiceLevel1, p.ChoiceList1, p.ChoiceLevel2, p.ChoiceList2, p.ChoiceLevel3, p.ChoiceList3
  FROM product p
 WHERE p.RecordID = :sRecordID;
