-- reply: none
-- A bare file name in the shop's picture folder, never a path.
UPDATE product SET ProductImageFile = :sImageFile
 WHERE RecordID = :sRecordID AND :sImageFile NOT GLOB '*[/\\]*' AND :sImageFile NOT LIKE '%..%';
