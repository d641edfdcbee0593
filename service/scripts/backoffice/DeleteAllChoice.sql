-- reply: none
DELETE FROM product_choice WHERE ProductID = :sRecordID;
