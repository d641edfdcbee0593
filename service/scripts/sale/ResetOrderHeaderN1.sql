-- reply: text
-- As ResetOrderHeader, but the kitchen display keeps the orders' rows until
-- the kitchen clears them (shops that show paid counter sales in the kitchen).
-- sOrderID, when given, closes that one order of the table only.
UPDATE order_header SET OrderStatus = 'C' WHERE TableNo = :sTableNo AND OrderStatus = 'A' AND :sTableNo <> ''
   AND (:sOrderID = '' OR OrderID = :sOrderID);
SELECT CAST(changes() AS TEXT);
