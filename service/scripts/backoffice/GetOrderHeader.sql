-- reply: list
SELECT h.DocType, h.OrderID, h.DocDate, h.OrderStatus, h.OrderType, h.PersonQTY, h.TableNo, h.Billto,
       h.CustomerCode, h.CustomerType, h.DiscountType, h.OrderAmount, h.AllowDiscountAmount,
       h.DiscountPercent, h.DiscountAmount, h.OrderDate, h.OrderTime, h.UserName, h.DeviceID, h.BillNo,
       CASE WHEN h.DocDate = '' THEN '' ELSE strftime('%d/%m/%Y', h.DocDate) END AS DMY,
       CASE WHEN h.DocDate = '' THEN '' ELSE strftime('%Y-%m-%d', h.DocDate) END AS YMD,
       coalesce((SELECT ot.Description FROM order_type ot
                  WHERE CAST(ot.RecordID AS TEXT) = h.OrderType OR ot.Description = h.OrderType LIMIT 1),
                h.OrderType) AS OrderTypeName,
       coalesce((SELECT c.CustomerName FROM customer c WHERE c.CustomerCode = h.CustomerCode), '') AS CustomerName,
       coalesce((SELECT t.Description FROM dining_table t WHERE t.TableNo = h.TableNo), h.TableNo) AS TableName
  FROM order_header h
 WHERE h.OrderID = :sOrderNo;
