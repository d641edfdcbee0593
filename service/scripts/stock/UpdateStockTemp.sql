-- reply: none
-- "Scan" adds sQty (a whole number) to the terminal's line of the product
-- item, making the line when there is none; "Edit" sets its quantity
-- (0 to 99999). Anything else changes nothing.
INSERT INTO stock_temp (DeviceID, ProductID, ProductItem, ProductName, Qty, Cost, Price)
SELECT :sDeviceID, :sProductID, :sProductItem, :sProductName, CAST(CAST(:sQty AS INTEGER) AS TEXT), :sCost, :sPrice
 WHERE :sUpdate = 'Scan' AND :sDeviceID <> '' AND :sProductID <> ''
   AND :sQty <> '' AND :sQty NOT GLOB '*[^0-9]*' AND length(:sQty) <= 5
ON CONFLICT (DeviceID, ProductID, ProductItem)
DO UPDATE SET Qty = CAST(CAST(Qty AS INTEGER) + CAST(excluded.Qty AS INTEGER) AS TEXT);
UPDATE stock_temp SET Qty = CAST(CAST(:sQty AS INTEGER) AS TEXT)
 WHERE :sUpdate = 'Edit' AND DeviceID = :sDeviceID AND ProductID = :sProductID AND ProductItem = :sProductItem
   AND :sQty <> '' AND :sQty NOT GLOB '*[^0-9]*' AND length(:sQty) <= 5;
