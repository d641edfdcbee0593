-- reply: list
-- The standing lines of an order whose product type the department makes.
SELECT d.OrderID, d.ItemNo, :sDepartmentID AS DepartmentID, d.ProductTypeID,
       d.ProductName, d.OrderQty, d.OrderPrice, d.ChoiceValue1, d.ChoiceValue2, d.ChoiceValue3,
       d.OptionName1, d.OptionName2, d.OptionName3, d.OptionName4, d.OptionName5, d.OptionName6,
       d.Remark, d.Item, d.ItemServ,
       d.OptionValue1, d.OptionValue2, d.OptionValue3, d.OptionValue4, d.OptionValue5, d.OptionValue6
  FROM order_detail d
  JOIN department_product_type dp
    ON CAST(dp.ProductTypeID AS TEXT) = d.ProductTypeID AND CAST(dp.DepartmentID AS TEXT) = :sDepartmentID
   AND dp.SelectCheck = '1'
 WHERE d.OrderID = :sDocNo AND d.Status = 'A'
 ORDER BY d.ItemNo;
