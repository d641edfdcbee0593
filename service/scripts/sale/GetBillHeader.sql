-- reply: list
SELECT h.Status, h.UpdateType, h.TraderID, h.DocNo, h.DocDate, h.OrderType, h.TableNo, h.DocRefer,
       h.Note, h.UserID, h.DeviceID, h.Date, h.Time, h.ProductAmount, h.AllowDiscountAmount,
       h.CustomerType, h.CustomerCode, h.DiscountType, h.DiscountPercent, h.DiscountAmount,
       h.TotalAfterDiscount, h.TaxType, h.TaxRate, h.TaxAmount, h.GrandTotalAmount, h.ReceiveAmount,
       h.ChangeAmount, h.PaymentType, h.CashAmount, h.CreditAmount, h.CreditNo, h.QrAmount, h.QrNumber,
       h.OtherAmount, h.OtherNo, h.mPosAmount, h.mPosNo, h.mPosAgent, h.CloseNo, h.CloseStatus,
       h.ServiceCharge, h.ServiceAmount, h.ProductAmountAfterServiceCharge, h.OrderNo, h.ShiftsNo,
       h.Print, h.RePrint,
       substr(h.DocDate, 9, 2) || '/' || substr(h.DocDate, 6, 2) || '/' || substr(h.DocDate, 1, 4) AS DMY,
       substr(h.DocDate, 1, 10) AS YMD,
       COALESCE(t.Description, '') AS TableName
  FROM bill_header h LEFT JOIN dining_table t ON t.TableNo = h.TableNo
 WHERE h.DocNo = :sBillNo;
