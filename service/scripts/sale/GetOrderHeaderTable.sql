-- reply: list
-- The open orders of a table, newest first; an empty sTableNo lists the open
-- orders of every table.
SELECT h.OrderStatus, h.OrderID, h.TableNo, h.PersonQTY,
       COALESCE((SELECT t.Description FROM dining_table t WHERE t.TableNo = h.TableNo), h.TableNo) AS TableName,
       h.DocDate, h.CustomerCode, h.UserName, h.OrderAmount,
       COALESCE((SELECT ot.Description FROM order_type ot
                  WHERE CAST(ot.RecordID AS TEXT) = h.OrderType OR ot.Description = h.OrderType LIMIT 1),
                h.OrderType) AS OrderTypeName,
       COALESCE((SELECT c.CustomerName FROM customer c WHERE c.CustomerCode = h.CustomerCode), '') AS CustomerName
  FROM order_header h
 WHERE h.OrderStatus = 'A' AND (:sTableNo = '' OR h.TableNo = :sTableNo)
 ORDER BY h.DocDate DESC, h.OrderID DESC;
