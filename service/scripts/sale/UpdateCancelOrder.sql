-- reply: none
-- Cancels one open order and takes it off the kitchen display.
UPDATE order_kds SET Status = 'C'
 WHERE OrderID = :sOrderNo AND EXISTS (SELECT 1 FROM order_header WHERE OrderID = :sOrderNo AND OrderStatus = 'A');
UPDATE order_header SET OrderStatus = 'I' WHERE OrderID = :sOrderNo AND OrderStatus = 'A';
