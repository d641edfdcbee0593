-- reply: list
-- Stock document headers written between two times, newest first.
SELECT Status, DocType, DocNo, DocRefer,
       substr(DocDate, 9, 2) || '-' || substr(DocDate, 6, 2) || '-' || substr(DocDate, 1, 4)
         || ' ' || substr(DocDate, 12, 5) AS DMY,
       UserName
  FROM stock_header
 WHERE DocDate >= :sDateFrom AND DocDate <= :sDateTo
 ORDER BY DocDate DESC, DocNo DESC;
