-- reply: text
-- The table's receipt is saved: its open orders are closed and leave the
-- kitchen display.
-- sOrderID, when given, closes that one order of the table only.
UPDATE order_kds SET Status = 'C'
 WHERE OrderID IN (SELECT OrderID FROM order_header WHERE TableNo = :sTableNo AND OrderStatus = 'A'
                     AND (:sOrderID = '' OR OrderID = :sOrderID));
UPDATE order_header SET OrderStatus = 'C' WHERE TableNo = :sTableNo AND OrderStatus = 'A' AND :sTableNo <> ''
   AND (:sOrderID = '' OR OrderID = :sOrderID);
SELECT CAST(changes() AS TEXT);
