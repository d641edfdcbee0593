-- reply: text
-- The table's receipt is saved: its open orders are closed and leave the
-- kitchen display.
UPDATE order_kds SET Status = 'C'
 WHERE OrderID IN (SELECT OrderID FROM order_header WHERE TableNo = :sTableNo AND OrderStatus = 'A');
UPDATE order_header SET OrderStatus = 'C' WHERE TableNo = :sTableNo AND OrderStatus = 'A' AND :sTableNo <> '';
SELECT CAST(changes() AS TEXT);
