-- reply: none
-- Cancels a standing receipt with its lines and payments; a receipt that is
-- already cancelled (or unknown) is left as it is.
UPDATE bill_detail SET Status = 'I'
 WHERE DocNo = :sDocNo AND UpdateType IN ('POS', 'RECEIPT')
   AND EXISTS (SELECT 1 FROM bill_header WHERE DocNo = :sDocNo AND Status = 'A');
UPDATE bill_payment SET Status = 'I'
 WHERE DocNo = :sDocNo AND EXISTS (SELECT 1 FROM bill_header WHERE DocNo = :sDocNo AND Status = 'A');
UPDATE bill_header SET Status = 'I' WHERE DocNo = :sDocNo AND Status = 'A';
