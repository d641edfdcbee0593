-- reply: none
INSERT OR IGNORE INTO department_product_type (DepartmentID, ProductTypeID, SelectCheck)
SELECT d.RecordID, t.RecordID, '0'
  FROM department d, product_type t
 WHERE d.RecordID = :sDepartmentID AND t.RecordID = :sProductTypeID;
