-- reply: list
-- The active choice rows of a product with their on-hand stock.
SELECT CAST(c.RecordID AS TEXT) AS RecordID, p.ProductName, c.Item, c.OptionID,
       c.ChoiceName1, c.ChoiceValue1, c.ChoiceName2, c.ChoiceValue2, c.ChoiceName3, c.ChoiceValue3,
       c.Cost, c.Price, c.BarCode, c.MinimumStock, c.Status,
       CASE WHEN s.Qty IS NULL THEN '0'
            WHEN s.Qty = CAST(s.Qty AS INTEGER) THEN CAST(CAST(s.Qty AS INTEGER) AS TEXT)
            ELSE CAST(s.Qty AS TEXT) END AS OnHand,
       p.Stock, p.DiscountAble
  FROM product_choice c
  JOIN product p ON CAST(p.RecordID AS TEXT) = c.ProductID
  LEFT JOIN stock_onhand s ON s.ProductID = c.ProductID AND s.ProductItem = c.Item
 WHERE c.ProductID = :sRecordID AND c.Status = 'A'
 ORDER BY c.RecordID;
