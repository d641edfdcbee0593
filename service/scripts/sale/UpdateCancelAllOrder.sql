-- reply: none
-- Cancels every open order of a table.
UPDATE order_kds SET Status = 'C'
 WHERE OrderID IN (SELECT OrderID FROM order_header WHERE TableNo = :sTableNo AND OrderStatus = 'A');
UPDATE order_header SET OrderStatus = 'I' WHERE TableNo = :sTableNo AND OrderStatus = 'A' AND :sTableNo <> '';
