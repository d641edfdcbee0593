-- reply: list
-- Payments of the standing bills of a period by payment type; sPeriod as
-- in GetSaleOrderType.
SELECT :sDateFrom AS DocDate, :sDateTo AS DATE, p.PayType,
       coalesce((SELECT pt.Description FROM payment_type pt WHERE pt.Type = p.PayType ORDER BY pt.SortID LIMIT 1),
                max(p.Description)) AS Description,
       printf('%.2f', sum(round(CAST(p.PayAmount AS REAL) * 100)) / 100.0) AS SALE
  FROM bill_payment p
  JOIN bill_header b ON b.DocNo = p.DocNo AND b.UpdateType = p.UpdateType
 WHERE b.Status = 'A' AND p.Status = 'A' AND b.UpdateType IN ('POS', 'RECEIPT')
   AND (:sCashier = '' OR b.UserID = :sCashier)
   AND CASE :sPeriod
         WHEN 'Daily' THEN b.DocDate BETWEEN :sDateFrom AND :sDateTo
         WHEN 'Monthly' THEN substr(b.DocDate, 1, 7) BETWEEN :sDateFrom AND :sDateTo
         WHEN 'Yearly' THEN substr(b.DocDate, 1, 4) BETWEEN :sDateFrom AND :sDateTo
         ELSE 0 END
 GROUP BY p.PayType
 ORDER BY p.PayType;
