-- reply: list
-- A product's choice rows in item order (the catalogue's row editor).
SELECT ProductID AS RecordID, Item, ChoiceName1, ChoiceValue1, ChoiceName2, ChoiceValue2, ChoiceName3, ChoiceValue3,
       Price, Cost, BarCode, MinimumStock
  FROM product_choice
 WHERE ProductID = :sRecordID AND Status = 'A'
 ORDER BY CASE WHEN Item = ProductID THEN 0 ELSE 1 END, Item;
