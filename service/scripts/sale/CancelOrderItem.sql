-- reply: none
UPDATE order_detail SET Status = 'I'
 WHERE OrderID = :sOrderID AND CAST(ItemNo AS TEXT) = :sItemNo
   AND EXISTS (SELECT 1 FROM order_header WHERE OrderID = :sOrderID AND OrderStatus = 'A');
