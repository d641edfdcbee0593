-- Stock keeping: each terminal's adjustment lines waiting to be posted, and
-- one view of every sellable product item with its on-hand quantity that the
-- stock scripts read.

-- Adjustments are numbered with the protocol's own types (00_core.sql); the
-- types of the adjustment itself are not numbered by the shop's service.

-- One row per terminal and product item; a scan adds one to Qty.
CREATE TABLE IF NOT EXISTS stock_temp (
  RecordID INTEGER PRIMARY KEY AUTOINCREMENT,
  DeviceID TEXT NOT NULL,
  ProductID TEXT NOT NULL,
  ProductItem TEXT NOT NULL,
  ProductName TEXT NOT NULL DEFAULT '',
  Qty TEXT NOT NULL DEFAULT '0',
  Cost TEXT NOT NULL DEFAULT '0',
  Price TEXT NOT NULL DEFAULT '0',
  UNIQUE (DeviceID, ProductID, ProductItem)
);

-- A product item is a priced choice row, or the product itself (Item = its
-- record id) when it has none. The first choice row carries the product's
-- own bar code when it has none of its own.
DROP VIEW IF EXISTS stock_item;
CREATE VIEW stock_item AS
SELECT CAST(p.RecordID AS TEXT) AS ProductID, c.Item AS Item, p.ProductName AS ProductName,
       p.ProductName
         || CASE WHEN c.ChoiceValue1 <> '' THEN ' ' || c.ChoiceValue1 ELSE '' END
         || CASE WHEN c.ChoiceValue2 <> '' THEN ' ' || c.ChoiceValue2 ELSE '' END
         || CASE WHEN c.ChoiceValue3 <> '' THEN ' ' || c.ChoiceValue3 ELSE '' END AS ProductNameFull,
       c.ChoiceValue1 AS ChoiceValue1, c.ChoiceValue2 AS ChoiceValue2, c.ChoiceValue3 AS ChoiceValue3,
       p.ProductImageFile AS ProductImageFile, p.ProductTypeID AS ProductTypeID, p.ProductCode AS ProductCode,
       c.Cost AS Cost, c.Price AS Price,
       CASE WHEN c.BarCode <> '' THEN c.BarCode WHEN c.Item = c.ProductID THEN p.BarCode ELSE '' END AS BarCode,
       c.MinimumStock AS MinimumStock, COALESCE(s.Qty, 0) AS Qty
  FROM product p
  JOIN product_choice c ON c.ProductID = CAST(p.RecordID AS TEXT) AND c.Status = 'A'
  LEFT JOIN stock_onhand s ON s.ProductID = c.ProductID AND s.ProductItem = c.Item
 WHERE p.Status = 'A'
UNION ALL
SELECT CAST(p.RecordID AS TEXT), CAST(p.RecordID AS TEXT), p.ProductName, p.ProductName, '', '', '',
       p.ProductImageFile, p.ProductTypeID, p.ProductCode, p.ProductCost, p.NetPrice, p.BarCode,
       p.MinimumStock, COALESCE(s.Qty, 0)
  FROM product p
  LEFT JOIN stock_onhand s ON s.ProductID = CAST(p.RecordID AS TEXT) AND s.ProductItem = CAST(p.RecordID AS TEXT)
 WHERE p.Status = 'A'
   AND NOT EXISTS (SELECT 1 FROM product_choice c WHERE c.ProductID = CAST(p.RecordID AS TEXT) AND c.Status = 'A');
