-- reply: none
-- refuse: unchanged
-- Cancels a standing (or still pending) receipt with its lines and payments;
-- a receipt that is already cancelled (or unknown) is left as it is.
UPDATE bill_detail SET Status = 'I'
 WHERE DocNo = :sDocNo AND UpdateType IN ('POS', 'RECEIPT')
   AND EXISTS (SELECT 1 FROM bill_header WHERE DocNo = :sDocNo AND Status IN ('A', 'P'));
UPDATE bill_payment SET Status = 'I'
 WHERE DocNo = :sDocNo AND EXISTS (SELECT 1 FROM bill_header WHERE DocNo = :sDocNo AND Status IN ('A', 'P'));
UPDATE bill_header SET Status = 'I' WHERE DocNo = :sDocNo AND Status IN ('A', 'P');
