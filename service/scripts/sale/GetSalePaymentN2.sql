-- reply: list
-- Standing payments of the period by day and payment type, of one cashier
-- (all cashiers when sCashier is ""). A cashier's list is what a shift
-- closing books, so payments a shift already closed are left out.
SELECT substr(h.DocDate, 1, 10) AS DocDate,
       substr(h.DocDate, 9, 2) || '/' || substr(h.DocDate, 6, 2) || '/' || substr(h.DocDate, 1, 4) AS DATE,
       p.PayType, MAX(p.Description) AS Description,
       printf('%.2f', SUM(CAST(p.PayAmount AS REAL))) AS SALE
  FROM bill_payment p JOIN bill_header h ON h.DocNo = p.DocNo AND h.UpdateType = p.UpdateType
 WHERE h.Status = 'A' AND p.Status = 'A'
   AND h.DocDate >= :sDateFrom AND h.DocDate <= :sDateTo
   AND (:sCashier = '' OR (h.UserID = :sCashier AND p.ShiftsNo = ''))
   AND :sPeriod = 'Daily'
 GROUP BY substr(h.DocDate, 1, 10), p.PayType
 ORDER BY substr(h.DocDate, 1, 10), p.PayType;
