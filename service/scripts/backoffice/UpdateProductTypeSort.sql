-- reply: none
-- A position is a whole number from 0.
UPDATE product_type SET SortID = CAST(:sSort AS INTEGER)
 WHERE RecordID = :sRecordID AND :sSort <> '' AND :sSort NOT GLOB '*[^0-9]*';
