-- reply: none
DELETE FROM option_item WHERE OptionID = :sRecordID;
