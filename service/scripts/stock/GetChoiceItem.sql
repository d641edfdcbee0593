-- reply: list
-- One product item's on-hand quantity, cost and price.
SELECT i.ProductID AS RecordID, i.Item, i.ProductNameFull,
       CASE WHEN i.Qty = CAST(i.Qty AS INTEGER) THEN CAST(CAST(i.Qty AS INTEGER) AS TEXT)
            ELSE CAST(i.Qty AS TEXT) END AS OnHand,
       i.Cost, i.Price
  FROM stock_item i
 WHERE i.ProductID = :sRecordID AND i.Item = :sItem;
