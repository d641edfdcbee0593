-- reply: list
-- The user's receipts of the period that no shift has closed yet (a pending
-- receipt is still being stored and waits for the next close).
SELECT h.Status, h.DocDate, h.DocNo, printf('%.2f', CAST(h.GrandTotalAmount AS REAL)) AS SALE,
       printf('%.2f', COALESCE((SELECT SUM(CAST(d.Qty AS REAL) * CAST(d.UnitCost AS REAL))
                                  FROM bill_detail d
                                 WHERE d.DocNo = h.DocNo AND d.UpdateType = h.UpdateType), 0)) AS COST,
       -- the header keeps the payment type's record id
       COALESCE((SELECT Description FROM payment_type WHERE CAST(RecordID AS TEXT) = h.PaymentType LIMIT 1),
                h.PaymentType) AS PaymentTypeDesc
  FROM bill_header h
 WHERE h.UserID = :sUserID AND h.UpdateType IN ('POS', 'RECEIPT') AND h.ShiftsNo = '' AND h.Status <> 'P'
   AND h.DocDate >= :sDateFrom AND h.DocDate <= :sDateTo
 ORDER BY h.DocDate, h.DocNo;
