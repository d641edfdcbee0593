-- reply: none
-- "D" takes the quantity off the on-hand stock, "I" adds it back, in one
-- statement so that concurrent moves all count. Quantities are kept to the
-- thousandth, rounded at every move, so no binary-fraction noise adds up.
INSERT INTO stock_onhand (ProductID, ProductItem, Qty)
SELECT :sProductID, :sProductItem,
       CASE :sTransType WHEN 'I' THEN 1 ELSE -1 END * round(CAST(trim(:sQty) AS REAL), 3)
 WHERE :sTransType IN ('D', 'I') AND :sProductID <> '' AND trim(:sQty) GLOB '*[0-9]*' AND trim(:sQty) NOT GLOB '*[^0-9.+-]*'
ON CONFLICT (ProductID, ProductItem) DO UPDATE SET Qty = round(Qty + excluded.Qty, 3);
