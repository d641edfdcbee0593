-- reply: list
SELECT DocNo, ItemNo, PayType, Description, Amount
  FROM ledger_detail WHERE DocNo = :sDocNo ORDER BY ItemNo;
