-- reply: text
-- A new kitchen order; a repeat is stored again as a second row.
INSERT INTO order_header (OrderID, DocType, DocDate, OrderStatus, OrderType, PersonQTY, TableNo, Billto,
       CustomerCode, CustomerType, DiscountType, OrderAmount, AllowDiscountAmount, DiscountPercent,
       DiscountAmount, OrderDate, OrderTime, UserName, DeviceID)
SELECT :sOrderID, 'ODR', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'),
       CASE WHEN :sOrderStatus = '' THEN 'A' ELSE :sOrderStatus END,
       :sOrderType, :sPersonCount, :sTableNo, :sBillto, :sCustomerCode, :sCustomerType, :sDiscountType,
       :sOrderAmount, :sAllowDiscountAmount, :sDiscountPercent, :sDiscountAmount,
       strftime('%Y-%m-%d', 'now', 'localtime'), strftime('%H:%M:%S', 'now', 'localtime'),
       :sUserName, :sDeviceID
 WHERE :sOrderID <> '';
SELECT CASE WHEN changes() > 0 THEN 'OK' ELSE 'NO-CHANGE' END;
