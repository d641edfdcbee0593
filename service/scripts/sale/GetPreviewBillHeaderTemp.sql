-- reply: list
-- The terminal's check-list header, in the shape of a bill header.
SELECT h.Status, h.UpdateType, '' AS TraderID, h.DocNo, h.DocDate, h.OrderType, h.TableNo,
       '' AS DocRefer, '' AS Note, h.UserID, h.DeviceID,
       substr(h.DocDate, 1, 10) AS Date, substr(h.DocDate, 12, 8) AS Time,
       h.ProductAmount, h.AllowDiscountAmount, h.CustomerType, h.CustomerCode, h.DiscountType,
       h.DiscountPercent, h.DiscountAmount, h.TotalAfterDiscount, h.TaxType, h.TaxRate, h.TaxAmount,
       h.GrandTotalAmount, h.ReceiveAmount, h.ChangeAmount, h.PaymentType,
       '0' AS CashAmount, '0' AS CreditAmount, '' AS CreditNo, '0' AS QrAmount, '' AS QrNumber,
       '0' AS OtherAmount, '' AS OtherNo, '0' AS mPosAmount, '' AS mPosNo, '' AS mPosAgent,
       '' AS CloseNo, '' AS CloseStatus, h.ServiceCharge, h.ServiceAmount,
       h.ProductAmountAfterServiceCharge, h.OrderNo, '' AS ShiftsNo, '' AS Print, '' AS RePrint,
       substr(h.DocDate, 9, 2) || '/' || substr(h.DocDate, 6, 2) || '/' || substr(h.DocDate, 1, 4) AS DMY,
       substr(h.DocDate, 1, 10) AS YMD,
       COALESCE(t.Description, '') AS TableName
  FROM preview_bill_header h LEFT JOIN dining_table t ON t.TableNo = h.TableNo
 WHERE h.DeviceID = :sDeviceID AND h.DocNo = :sBillNo;
