-- reply: list
-- Tables by their sales in a period; sRank is the count, one of 10, 20, 50, 100.
SELECT coalesce(t.Description, b.TableNo) AS Description,
       printf('%.2f', sum(CAST(b.GrandTotalAmount AS REAL))) AS TotalAmount
  FROM bill_header b
  LEFT JOIN dining_table t ON t.TableNo = b.TableNo
 WHERE b.Status = 'A' AND b.UpdateType = 'RECEIPT' AND b.TableNo <> ''
   AND b.DocDate BETWEEN :sDateFrom AND :sDateTo
 GROUP BY b.TableNo
 ORDER BY sum(CAST(b.GrandTotalAmount AS REAL)) DESC
 LIMIT CASE :sRank WHEN '20' THEN 20 WHEN '50' THEN 50 WHEN '100' THEN 100 ELSE 10 END;
