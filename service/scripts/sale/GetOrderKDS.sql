-- reply: list
-- One row per kitchen department that makes something of the order: the
-- department of each standing line's product type.
WITH lines AS (
  SELECT d.OrderID, dp.DepartmentID, d.OrderQty,
         CAST(d.OrderQty AS REAL) * CAST(d.OrderPrice AS REAL) AS Amount
    FROM order_detail d
    JOIN product p ON CAST(p.RecordID AS TEXT) = d.ProductCode
    JOIN department_product_type dp ON CAST(dp.ProductTypeID AS TEXT) = p.ProductTypeID AND dp.SelectCheck = '1'
    JOIN department dep ON dep.RecordID = dp.DepartmentID AND dep.Status = 'A'
   WHERE d.OrderID = :sOrderID AND d.Status = 'A'
)
SELECT substr(h.DocDate, 9, 2) || '/' || substr(h.DocDate, 6, 2) || '/' || substr(h.DocDate, 1, 4) AS DMY,
       substr(h.DocDate, 1, 10) AS YMD,
       h.OrderID, CAST(l.DepartmentID AS TEXT) AS DepartmentID, dep.Description, h.DocDate,
       COALESCE((SELECT Description FROM order_type WHERE CAST(RecordID AS TEXT) = h.OrderType), '') AS OrderTypeName,
       h.TableNo, h.UserName, h.PersonQTY,
       CAST(COUNT(*) AS TEXT) AS ProductCount, printf('%.2f', SUM(l.Amount)) AS TotalAmount
  FROM lines l
  JOIN order_header h ON h.OrderID = l.OrderID
  JOIN department dep ON dep.RecordID = l.DepartmentID
 GROUP BY l.DepartmentID
 ORDER BY dep.SortID, l.DepartmentID;
