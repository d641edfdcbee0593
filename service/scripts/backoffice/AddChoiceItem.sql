-- reply: none
-- Row ids: the product's record id for its first row, then record id + "-001",
-- "-002" ... A row id of another product, or of no such form, is not kept.
-- Every post adds a row: DeleteAllChoice clears a product's rows first.
INSERT INTO product_choice (ProductID, Status, Item, OptionID, ChoiceName1, ChoiceValue1, ChoiceName2, ChoiceValue2,
                            ChoiceName3, ChoiceValue3, Cost, Price, BarCode, MinimumStock)
SELECT :sRecordID, 'A', :sR, p.OptionID, :sChoiceName1, :sChoiceValue1, :sChoiceName2, :sChoiceValue2,
       :sChoiceName3, :sChoiceValue3, :sCost, :sPrice, :sBarCode, :sMinimumStock
  FROM product p
 WHERE p.RecordID = :sRecordID AND CAST(p.RecordID AS TEXT) = :sRecordID
   AND (:sR = :sRecordID OR :sR GLOB (:sRecordID || '-[0-9][0-9][0-9]'));
