-- reply: list
-- What the kitchen display shows: the standing rows, oldest first.
SELECT OrderID, DepartmentID, OrderTypeName, TableNo, TableName, PersonQTY, OrderDate, UserName,
       TotalAmount, ServAll, Status
  FROM order_kds WHERE Status = 'A' AND (:sDepartmentID = '' OR DepartmentID = :sDepartmentID)
 ORDER BY OrderDate, OrderID, DepartmentID;
