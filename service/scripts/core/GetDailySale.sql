-- reply: list
-- Sales and cost of standing bills per day between sDateFrom and sDateTo
-- ("yyyy-MM-dd HH:mm:ss"), one row per day with sales, the latest day first.
WITH bills AS (
  SELECT DocNo, UpdateType, substr(DocDate, 1, 10) AS Day, CAST(GrandTotalAmount AS REAL) AS Net
  FROM bill_header
  WHERE Status = 'A' AND UpdateType IN ('POS', 'RECEIPT')
    AND DocDate >= :sDateFrom AND DocDate <= :sDateTo
),
costs AS (
  SELECT b.Day, SUM(CAST(d.Qty AS REAL) * CAST(d.UnitCost AS REAL)) AS Cost
  FROM bills b JOIN bill_detail d ON d.DocNo = b.DocNo AND d.UpdateType = b.UpdateType AND d.Status = 'A'
  GROUP BY b.Day
)
SELECT b.Day AS DocDate,
       substr(b.Day, 9, 2) || '/' || substr(b.Day, 6, 2) || '/' || substr(b.Day, 1, 4) AS DATE,
       printf('%.2f', SUM(b.Net)) AS SALE,
       printf('%.2f', COALESCE((SELECT Cost FROM costs c WHERE c.Day = b.Day), 0)) AS COST
FROM bills b
GROUP BY b.Day
ORDER BY b.Day DESC;
