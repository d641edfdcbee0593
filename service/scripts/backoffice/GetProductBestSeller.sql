-- reply: list
-- Products by quantity or amount sold in a period. sSort is "Qty" or
-- "Amount", sLimit one of 10, 20, 50, 100; sRank "1" keeps the products
-- marked for ranking. The amount follows the bill totals: quantity x (unit
-- price + option charges), buffet lines at nothing, summed in whole satang.
WITH lines AS (
  SELECT d.ProductCode, d.ProductName, CAST(d.Qty AS REAL) AS Qty,
         CASE WHEN d.Buffet = 'N'
              THEN CAST(d.Qty AS INTEGER) * (
                     CAST(round(CAST(d.UnitPrice AS REAL) * 100) AS INTEGER)
                   + CAST(round(CAST(d.OptionValue1 AS REAL) * 100) AS INTEGER)
                   + CAST(round(CAST(d.OptionValue2 AS REAL) * 100) AS INTEGER)
                   + CAST(round(CAST(d.OptionValue3 AS REAL) * 100) AS INTEGER)
                   + CAST(round(CAST(d.OptionValue4 AS REAL) * 100) AS INTEGER)
                   + CAST(round(CAST(d.OptionValue5 AS REAL) * 100) AS INTEGER)
                   + CAST(round(CAST(d.OptionValue6 AS REAL) * 100) AS INTEGER))
              ELSE 0 END AS Satang,
         coalesce(p.ProductImageFile, '') AS ProductImageFile
    FROM bill_detail d
    JOIN bill_header b ON b.DocNo = d.DocNo AND b.UpdateType = d.UpdateType
    LEFT JOIN product p ON CAST(p.RecordID AS TEXT) = d.ProductCode
   WHERE b.Status = 'A' AND d.Status = 'A' AND b.UpdateType IN ('POS', 'RECEIPT')
     AND b.DocDate BETWEEN :sDateFrom AND :sDateTo
     AND (:sProductType = '' OR p.ProductTypeID = :sProductType)
     AND (:sRank <> '1' OR p.Rank IN ('Y', '1'))
)
SELECT ProductName AS ProductFullName, max(ProductImageFile) AS ProductImageFile,
       CASE WHEN sum(Qty) = CAST(sum(Qty) AS INTEGER)
            THEN CAST(CAST(sum(Qty) AS INTEGER) AS TEXT)
            ELSE CAST(sum(Qty) AS TEXT) END AS SumQTY,
       printf('%s%d.%02d', CASE WHEN sum(Satang) < 0 THEN '-' ELSE '' END,
              abs(sum(Satang)) / 100, abs(sum(Satang)) % 100) AS SumAmount
  FROM lines
 GROUP BY ProductCode, ProductName
 ORDER BY CASE WHEN :sSort = 'Amount' THEN sum(Satang) ELSE sum(Qty) END DESC, ProductName
 LIMIT CASE :sLimit WHEN '20' THEN 20 WHEN '50' THEN 50 WHEN '100' THEN 100 ELSE 10 END;
