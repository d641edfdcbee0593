-- reply: list
-- The cost of the standing bills of the days sDateFrom to sDateTo; each day
-- comes as "yyyy-MM-dd" or as the "dd/MM/yyyy" that GetDailySale answers.
WITH day(fromDay, toDay) AS (
  SELECT CASE WHEN :sDateFrom GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]*'
              THEN substr(:sDateFrom, 7, 4) || '-' || substr(:sDateFrom, 4, 2) || '-' || substr(:sDateFrom, 1, 2)
              ELSE substr(:sDateFrom, 1, 10) END,
         CASE WHEN :sDateTo GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]*'
              THEN substr(:sDateTo, 7, 4) || '-' || substr(:sDateTo, 4, 2) || '-' || substr(:sDateTo, 1, 2)
              WHEN :sDateTo = '' THEN NULL
              ELSE substr(:sDateTo, 1, 10) END)
SELECT printf('%.2f', coalesce(sum(CAST(d.Qty AS REAL) * CAST(d.UnitCost AS REAL)), 0)) AS COST
  FROM bill_header b
  JOIN bill_detail d ON d.DocNo = b.DocNo AND d.UpdateType = b.UpdateType AND d.Status = 'A'
 WHERE b.Status = 'A' AND b.UpdateType IN ('POS', 'RECEIPT')
   AND substr(b.DocDate, 1, 10) >= (SELECT fromDay FROM day)
   AND substr(b.DocDate, 1, 10) <= (SELECT coalesce(toDay, fromDay) FROM day);
