-- reply: text
-- The kitchen display's row of one order and department; a repeat is a
-- second row.
INSERT INTO order_kds (OrderID, DepartmentID, OrderTypeName, TableNo, TableName, PersonQTY,
       OrderDate, UserName, TotalAmount, ServAll, Status)
SELECT :sOrderID, :sDepartmentID, :sOrderTypeName, :sTableNo, :sTableName, :sPersonQTY,
       :sOrderDate, :sUserName, :sTotalAmount, CASE WHEN :sServAll = 'Y' THEN 'Y' ELSE 'N' END, 'A'
 WHERE EXISTS (SELECT 1 FROM order_header WHERE OrderID = :sOrderID);
SELECT CASE WHEN changes() > 0 THEN 'OK' ELSE 'NO-CHANGE' END;
