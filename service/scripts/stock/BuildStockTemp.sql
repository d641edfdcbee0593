-- reply: list
-- The terminal's adjustment lines in the order they were first entered.
SELECT CAST(RecordID AS TEXT) AS RecordID, ProductID, ProductItem, ProductName, Qty, Cost, Price
  FROM stock_temp
 WHERE DeviceID = :sDeviceID AND :sDeviceID <> ''
 ORDER BY stock_temp.RecordID;
