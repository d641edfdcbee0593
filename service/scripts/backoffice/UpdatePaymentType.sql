-- reply: none
-- Record id "-1" adds a payment type at the end of the list.
UPDATE payment_type
   SET Type = :sPaymentType, Description = trim(:sDescription), Sender = :sBankID, AccountID = :sAccountID,
       AccountName = :sAccountName, SmsNo = :sSmsNo, Remark = :sRemark, QrCode = :sCode,
       PaymentGateway = :sPaymentGateway
 WHERE :sRecordID <> '-1' AND RecordID = :sRecordID AND trim(:sDescription) <> '';
INSERT INTO bo_save_result (id, code)
VALUES (1, CASE WHEN changes() > 0 THEN 'UPDATE-COMPLETE' WHEN :sRecordID <> '-1' THEN '' ELSE 'ADD' END)
ON CONFLICT (id) DO UPDATE SET code = excluded.code;
INSERT INTO payment_type (Status, Description, AccountID, SmsNo, Sender, AccountName, Remark, Type, SortID,
                          QrCode, PaymentGateway)
SELECT 'A', trim(:sDescription), :sAccountID, :sSmsNo, :sBankID, :sAccountName, :sRemark, :sPaymentType,
       (SELECT coalesce(max(SortID), 0) + 1 FROM payment_type), :sCode, :sPaymentGateway
 WHERE :sRecordID = '-1' AND trim(:sDescription) <> '' AND :sPaymentType <> '';
UPDATE bo_save_result SET code = CASE WHEN changes() > 0 THEN 'ADD-COMPLETE' ELSE 'ADD-NO-CHANGE' END
 WHERE id = 1 AND code = 'ADD';
SELECT code FROM bo_save_result WHERE id = 1;
