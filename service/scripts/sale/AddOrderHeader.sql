-- reply: text
-- refuse: unchanged
-- A new kitchen order; a number that is already stored is left as it is.
INSERT INTO order_header (OrderID, DocType, DocDate, OrderStatus, OrderType, PersonQTY, TableNo, Billto,
       CustomerCode, CustomerType, DiscountType, OrderAmount, AllowDiscountAmount, DiscountPercent,
       DiscountAmount, OrderDate, OrderTime, UserName, DeviceID)
SELECT :sOrderID, 'ODR', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'),
       CASE WHEN :sOrderStatus = '' THEN 'A' ELSE :sOrderStatus END,
       :sOrderType, :sPersonCount, :sTableNo, :sBillto, :sCustomerCode, :sCustomerType, :sDiscountType,
       :sOrderAmount, :sAllowDiscountAmount, :sDiscountPercent, :sDiscountAmount,
       strftime('%Y-%m-%d', 'now', 'localtime'), strftime('%H:%M:%S', 'now', 'localtime'),
       :sUserName, :sDeviceID
 WHERE :sOrderID <> ''
ON CONFLICT (OrderID) DO NOTHING;
SELECT CASE WHEN changes() > 0 THEN 'OK' ELSE 'NO-CHANGE' END;
