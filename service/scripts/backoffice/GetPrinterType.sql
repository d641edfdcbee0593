-- reply: list
SELECT ReferType, ReferCode, ReferDesc, ReferDescThai, Value1
  FROM refer_codes WHERE ReferType = 'PrinterType' ORDER BY SortID, ReferCode;
