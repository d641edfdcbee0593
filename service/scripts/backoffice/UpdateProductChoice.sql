-- reply: text
UPDATE product
   SET ChoiceStatus = 'A', ChoiceLevel1 = :sChoiceLevel1, ChoiceList1 = :sChoiceList1,
       ChoiceLevel2 = :sChoiceLevel2, ChoiceList2 = :sChoiceList2,
       ChoiceLevel3 = :sChoiceLevel3, ChoiceList3 = :sChoiceList3
 WHERE RecordID = :sRecordID;
SELECT CASE WHEN changes() > 0 THEN 'UPDATE-COMPLETE' ELSE 'UPDATE-ERROR' END;
