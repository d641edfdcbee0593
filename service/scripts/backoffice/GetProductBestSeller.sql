-- reply: list
-- Products by quantity or amount sold in a period. sSort is "Qty" or
-- "Amount", sLimit one of 10, 20, 50, 100; sRank "1" keeps the products
-- marked for ranking.
SELECT d.ProductName AS ProductFullName, coalesce(p.ProductImageFile, '') AS ProductImageFile,
       CASE WHEN sum(CAST(d.Qty AS REAL)) = CAST(sum(CAST(d.Qty AS REAL)) AS INTEGER)
            THEN CAST(CAST(sum(CAST(d.Qty AS REAL)) AS INTEGER) AS TEXT)
            ELSE CAST(sum(CAST(d.Qty AS REAL)) AS TEXT) END AS SumQTY,
       printf('%.2f', sum(CAST(d.Qty AS REAL) * CAST(d.UnitPrice AS REAL))) AS SumAmount
  FROM bill_detail d
  JOIN bill_header b ON b.DocNo = d.DocNo AND b.UpdateType = d.UpdateType
  LEFT JOIN product p ON CAST(p.RecordID AS TEXT) = d.ProductCode
 WHERE b.Status = 'A' AND d.Status = 'A' AND b.UpdateType IN ('POS', 'RECEIPT')
   AND b.DocDate BETWEEN :sDateFrom AND :sDateTo
   AND (:sProductType = '' OR p.ProductTypeID = :sProductType)
   AND (:sRank <> '1' OR p.Rank IN ('Y', '1'))
 GROUP BY d.ProductCode, d.ProductName
 ORDER BY CASE WHEN :sSort = 'Amount' THEN sum(CAST(d.Qty AS REAL) * CAST(d.UnitPrice AS REAL))
               ELSE sum(CAST(d.Qty AS REAL)) END DESC, d.ProductName
 LIMIT CASE :sLimit WHEN '20' THEN 20 WHEN '50' THEN 50 WHEN '100' THEN 100 ELSE 10 END;
