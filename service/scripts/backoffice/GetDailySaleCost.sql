-- reply: list
-- The cost of one day's standing bills; the day comes as "yyyy-MM-dd" or as
-- the "dd/MM/yyyy" that GetDailySale answers.
WITH day(d) AS (
  SELECT CASE WHEN :sDateFrom GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]*'
              THEN substr(:sDateFrom, 7, 4) || '-' || substr(:sDateFrom, 4, 2) || '-' || substr(:sDateFrom, 1, 2)
              ELSE substr(:sDateFrom, 1, 10) END)
SELECT printf('%.2f', coalesce(sum(CAST(d.Qty AS REAL) * CAST(d.UnitCost AS REAL)), 0)) AS COST
  FROM bill_header b
  JOIN bill_detail d ON d.DocNo = b.DocNo AND d.UpdateType = b.UpdateType AND d.Status = 'A'
 WHERE b.Status = 'A' AND b.UpdateType IN ('POS', 'RECEIPT')
   AND substr(b.DocDate, 1, 10) = (SELECT d FROM day);
