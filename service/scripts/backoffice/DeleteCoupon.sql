-- reply: none
DELETE FROM product WHERE RecordID = :sRecordID AND RecordID IN (SELECT RecordID FROM bo_coupon);
DELETE FROM bo_coupon WHERE RecordID = :sRecordID;
