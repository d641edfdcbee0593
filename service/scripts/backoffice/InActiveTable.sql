-- reply: none
-- The counter's table and a table with an open order stay in use.
UPDATE dining_table SET Status = 'I'
 WHERE RecordID = :sRecordID AND IsPosDefault <> 'Y'
   AND NOT EXISTS (SELECT 1 FROM order_header o WHERE o.OrderStatus = 'A' AND o.TableNo = dining_table.TableNo);
