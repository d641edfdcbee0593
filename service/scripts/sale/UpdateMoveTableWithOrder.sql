-- reply: none
-- Moves one open order of a table to an active table.
UPDATE order_kds SET TableNo = :sTableNoTo, TableName = :sTableNameTo
 WHERE OrderID = :sOrderNo
   AND EXISTS (SELECT 1 FROM order_header WHERE OrderID = :sOrderNo AND TableNo = :sTableNoFrom AND OrderStatus = 'A')
   AND EXISTS (SELECT 1 FROM dining_table WHERE TableNo = :sTableNoTo AND Status = 'A');
UPDATE order_header SET TableNo = :sTableNoTo, Billto = :sTableNoTo
 WHERE OrderID = :sOrderNo AND TableNo = :sTableNoFrom AND OrderStatus = 'A'
   AND EXISTS (SELECT 1 FROM dining_table WHERE TableNo = :sTableNoTo AND Status = 'A');
