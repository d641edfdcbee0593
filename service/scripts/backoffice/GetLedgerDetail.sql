-- reply: list
SELECT DocNo, CAST(ItemNo AS TEXT) AS ItemNo, PayType, Description, Amount
  FROM ledger_detail WHERE DocNo = :sDocNo ORDER BY ItemNo;
