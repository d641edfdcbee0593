-- reply: list
-- Standing bills of a period by order type. sPeriod chooses how the range
-- reads: "Daily" date-times, "Monthly" "yyyy-MM", "Yearly" "yyyy"; anything
-- else gives no rows. A non-empty sCashier keeps only that user's bills.
SELECT :sDateFrom AS DocDate, :sDateTo AS DATE, b.OrderType AS PayType,
       coalesce((SELECT ot.Description FROM order_type ot
                  WHERE CAST(ot.RecordID AS TEXT) = b.OrderType OR ot.Description = b.OrderType LIMIT 1),
                b.OrderType) AS Description,
       printf('%.2f', sum(round(CAST(b.GrandTotalAmount AS REAL) * 100)) / 100.0) AS SALE
  FROM bill_header b
 WHERE b.Status = 'A' AND b.UpdateType IN ('POS', 'RECEIPT')
   AND (:sCashier = '' OR b.UserID = :sCashier)
   AND CASE :sPeriod
         WHEN 'Daily' THEN b.DocDate BETWEEN :sDateFrom AND :sDateTo
         WHEN 'Monthly' THEN substr(b.DocDate, 1, 7) BETWEEN :sDateFrom AND :sDateTo
         WHEN 'Yearly' THEN substr(b.DocDate, 1, 4) BETWEEN :sDateFrom AND :sDateTo
         ELSE 0 END
 GROUP BY b.OrderType
 ORDER BY Description;
