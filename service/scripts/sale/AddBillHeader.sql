-- reply: text
-- A new receipt of a counter sale ("POS") or a table ("RECEIPT"), stored
-- standing ("A"). A repeat is stored again as a second row, as the shop's
-- service does.
INSERT INTO bill_header (DocNo, UpdateType, OrderType, PaymentType, TableNo, OrderNo, UserID, CustomerCode, ProductAmount, AllowDiscountAmount, CustomerType, DiscountType, DiscountPercent, DiscountAmount, TotalAfterDiscount, ServiceCharge, ServiceAmount, TaxType, TaxRate, TaxAmount, ProductAmountAfterServiceCharge, ReceiveAmount, GrandTotalAmount, ChangeAmount, DeviceID, DocDate, Date, Time, Status)
SELECT :sDocNo, :sUpdateType, :sOrderType, :sPaymentType, :sTableNo, :sOrderNo, :sUserID, :sCustomerCode, :sProductAmount, :sAllowDiscountAmount, :sCustomerType, :sDiscountType, :sDiscountPercent, :sDiscountAmount, :sTotalAfterDiscount, :sServiceCharge, :sServiceAmount, :sTaxType, :sTaxRate, :sTaxAmount, :sProductAmountAfterServiceCharge, :sReceiveAmount, :sGrandTotal, :sChangeAmount, :sDeviceID, strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'),
       strftime('%Y-%m-%d', 'now', 'localtime'), strftime('%H:%M:%S', 'now', 'localtime'), 'A'
 WHERE :sDocNo <> '' AND :sUpdateType IN ('POS', 'RECEIPT');
SELECT CASE WHEN changes() > 0 THEN 'OK' ELSE 'NO-CHANGE' END;
