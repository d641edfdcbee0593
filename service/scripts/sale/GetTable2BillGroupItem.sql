-- reply: list
-- Every standing line of the table's open orders, joined with its order.
SELECT h.DocType, h.OrderID, h.DocDate, h.OrderStatus, h.OrderType, h.PersonQTY, h.TableNo, h.Billto, h.CustomerCode, h.CustomerType, h.DiscountType, h.OrderAmount, h.AllowDiscountAmount, h.DiscountPercent, h.DiscountAmount, h.OrderDate, h.OrderTime, h.UserName, h.DeviceID, h.BillNo,
       CAST(d.ItemNo AS TEXT) AS ItemNo, d.ProductCode, d.Item, d.ChoiceValue1, d.ChoiceValue2, d.ChoiceValue3, d.ProductName, d.OrderUnit, d.ProductUrl, d.OrderQty, d.OrderCost, d.OrderPrice, d.DiscountAble, d.Remark, d.PrintNode, d.Stock, d.OptionID, d.OptionName1, d.OptionValue1, d.OptionName2, d.OptionValue2, d.OptionName3, d.OptionValue3, d.OptionName4, d.OptionValue4, d.OptionName5, d.OptionValue5, d.OptionName6, d.OptionValue6, d.ItemServ,
       d.OrderQty AS Qty, COALESCE(t.Description, '') AS TableName
  FROM order_header h
  JOIN order_detail d ON d.OrderID = h.OrderID AND d.Status = 'A'
  LEFT JOIN dining_table t ON t.TableNo = h.TableNo
 WHERE h.TableNo = :sTableNo AND h.OrderStatus = 'A'
 ORDER BY h.OrderID, d.ItemNo;
