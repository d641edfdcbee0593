-- reply: text
DELETE FROM app_user WHERE RecordID = :sMemberID;
DELETE FROM bo_user_remark WHERE RecordID = :sMemberID;
SELECT 'DELETE-COMPLETE';
