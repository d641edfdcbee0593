-- reply: list
SELECT CAST(d.RecordID AS TEXT) AS DepartmentID, d.Description AS DepartmentName,
       CAST(t.RecordID AS TEXT) AS ProductTypeID, t.Description AS ProductTypeName, l.SelectCheck
  FROM department_product_type l
  JOIN department d ON d.RecordID = l.DepartmentID
  JOIN product_type t ON t.RecordID = l.ProductTypeID AND t.Status = 'A'
 WHERE l.DepartmentID = :sDepartmentID
 ORDER BY t.SortID, t.RecordID;
