-- reply: text
-- Ties a receipt's payment lines to an online payment's provider and reference.
UPDATE bill_payment SET ReferType = :sReferType, ReferPayment = :sReferPayment
 WHERE DocNo = :sReceiptNo AND :sReceiptNo <> '';
SELECT CAST(changes() AS TEXT);
