-- reply: text
-- Moves every open order of a table to an active table.
UPDATE order_kds SET TableNo = :sTableNoTo, TableName = :sTableNameTo
 WHERE OrderID IN (SELECT OrderID FROM order_header WHERE TableNo = :sTableNoFrom AND OrderStatus = 'A')
   AND EXISTS (SELECT 1 FROM dining_table WHERE TableNo = :sTableNoTo AND Status = 'A');
UPDATE order_header SET TableNo = :sTableNoTo, Billto = :sTableNoTo
 WHERE TableNo = :sTableNoFrom AND OrderStatus = 'A' AND :sTableNoFrom <> :sTableNoTo
   AND EXISTS (SELECT 1 FROM dining_table WHERE TableNo = :sTableNoTo AND Status = 'A');
SELECT CAST(changes() AS TEXT);
