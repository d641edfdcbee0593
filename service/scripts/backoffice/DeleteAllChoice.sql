-- reply: text
DELETE FROM product_choice WHERE ProductID = :sRecordID;
SELECT 'DELETE-COMPLETE';
