-- reply: list
-- The receipts of a period for the receipt manager, by document number in
-- the order asked ("DES" newest first, anything else oldest first); a receipt
-- still being stored (pending) is not one yet.
SELECT Status, UpdateType, DocNo, TableNo,
       COALESCE((SELECT t.Description FROM dining_table t WHERE t.TableNo = h.TableNo LIMIT 1), TableNo) AS TableName,
       DocDate, UserID, CustomerCode, ProductAmount,
       AllowDiscountAmount, DiscountPercent, DiscountAmount, TotalAfterDiscount, ServiceCharge, ServiceAmount,
       TaxType, TaxRate, TaxAmount, PaymentType, GrandTotalAmount
  FROM bill_header h
 WHERE UpdateType IN ('POS', 'RECEIPT') AND Status <> 'P' AND DocDate >= :sDateFrom AND DocDate <= :sDateTo
 ORDER BY CASE WHEN :sSort = 'DES' THEN DocDate END DESC, CASE WHEN :sSort = 'DES' THEN DocNo END DESC,
          DocDate, DocNo;
