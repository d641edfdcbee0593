-- reply: list
-- The product items carrying a bar code.
SELECT i.ProductID AS RecordID, i.Item, i.Cost, i.Price, i.ProductName,
       i.ChoiceValue1, i.ChoiceValue2, i.ChoiceValue3
  FROM stock_item i
 WHERE :sBarCode <> '' AND i.BarCode = :sBarCode
 ORDER BY i.ProductID, i.Item;
