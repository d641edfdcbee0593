-- reply: list
-- The signed-in user's saved cash books of a period ("yyyy-MM-dd" dates).
SELECT DocDate, DocNo, Income, Cash, UserName
  FROM ledger_header
 WHERE UserName = :sUserName AND Status = 'A'
   AND substr(DocDate, 1, 10) BETWEEN substr(:sDateFrom, 1, 10) AND substr(:sDateTo, 1, 10)
 ORDER BY DocDate DESC, DocNo DESC;
