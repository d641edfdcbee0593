-- reply: list
SELECT ReferType, ReferCode, ReferDesc, ReferDescThai, Value1
  FROM refer_codes WHERE ReferType = 'PrinterTypeNetwork' ORDER BY SortID, ReferCode;
