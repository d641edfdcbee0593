-- reply: list
-- Receipts of a period, cancelled ones included (their Status tells), pending
-- ones (still being stored) left out; sLimit
-- "0" or anything that is not a whole number means all of them.
SELECT b.Status,
       -- the header keeps the payment type's record id
       coalesce((SELECT pt.Description FROM payment_type pt WHERE CAST(pt.RecordID AS TEXT) = b.PaymentType LIMIT 1),
                b.PaymentType) AS PaymentTypeDesc,
       b.DocDate, b.UpdateType, b.DocNo,
       printf('%.2f', CAST(b.GrandTotalAmount AS REAL)) AS SALE,
       printf('%.2f', coalesce((SELECT sum(CAST(d.Qty AS REAL) * CAST(d.UnitCost AS REAL)) FROM bill_detail d
                                 WHERE d.DocNo = b.DocNo AND d.UpdateType = b.UpdateType AND d.Status = 'A'), 0)) AS COST
  FROM bill_header b
 WHERE b.UpdateType IN ('POS', 'RECEIPT') AND b.Status <> 'P' AND b.DocDate BETWEEN :sDateFrom AND :sDateTo
 ORDER BY b.DocDate, b.DocNo
 LIMIT CASE WHEN :sLimit <> '' AND :sLimit NOT GLOB '*[^0-9]*' AND CAST(:sLimit AS INTEGER) > 0
            THEN CAST(:sLimit AS INTEGER) ELSE -1 END;
