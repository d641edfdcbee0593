-- reply: list
-- The cost of the standing receipts of the days sDateFrom to sDateTo ("yyyy-MM-dd").
SELECT printf('%.2f', COALESCE(SUM(CAST(d.Qty AS REAL) * CAST(d.UnitCost AS REAL)), 0)) AS COST
  FROM bill_header h
  JOIN bill_detail d ON d.DocNo = h.DocNo AND d.UpdateType = h.UpdateType AND d.Status = 'A'
 WHERE h.Status = 'A' AND h.UpdateType IN ('POS', 'RECEIPT')
   AND substr(h.DocDate, 1, 10) >= :sDateFrom AND substr(h.DocDate, 1, 10) <= :sDateTo;
