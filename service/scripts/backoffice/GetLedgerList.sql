-- reply: list
-- The signed-in user's saved cash books of a period (dates may carry a time).
SELECT DocDate, DocNo, Income, Cash, UserName
  FROM ledger_header
 WHERE UserName = :sUserID AND Status = 'A'
   AND substr(DocDate, 1, 10) BETWEEN substr(:sDateFrom, 1, 10) AND substr(:sDateTo, 1, 10)
 ORDER BY DocDate DESC, DocNo DESC;
