-- reply: list
SELECT ReferType, ReferCode, ReferDesc, ReferDescThai, Value1
  FROM refer_codes WHERE ReferType = :sReferType ORDER BY SortID, ReferCode;
