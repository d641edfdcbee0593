-- reply: list
SELECT Status, RecordID, Description, AccountID, SmsNo, Sender, AccountName, Remark, Type,
       SortID, QrCode, PaymentGateway
  FROM payment_type ORDER BY SortID, RecordID;
