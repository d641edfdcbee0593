-- reply: none
INSERT INTO department_product_type (DepartmentID, ProductTypeID, SelectCheck)
SELECT d.RecordID, t.RecordID, CASE WHEN :sSelectCheck = '1' THEN '1' ELSE '0' END
  FROM department d, product_type t
 WHERE d.RecordID = :sDepartmentID AND t.RecordID = :sProductTypeID
ON CONFLICT (DepartmentID, ProductTypeID) DO UPDATE SET SelectCheck = excluded.SelectCheck;
