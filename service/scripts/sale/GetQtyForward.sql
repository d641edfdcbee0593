-- reply: text
-- The on-hand quantity of a product's item as a plain number ("0" when it never moved).
SELECT CASE WHEN Qty = CAST(Qty AS INTEGER) THEN CAST(CAST(Qty AS INTEGER) AS TEXT) ELSE CAST(Qty AS TEXT) END
  FROM (SELECT COALESCE((SELECT Qty FROM stock_onhand WHERE ProductID = :sProductID AND ProductItem = :sProductItem), 0) AS Qty);
