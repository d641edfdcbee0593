-- reply: none
-- refuse: unchanged
-- The last step of a receipt: once its payments, lines and stock are stored
-- the pending header starts to count as a sale.
UPDATE bill_header SET Status = 'A' WHERE DocNo = :sDocNo AND Status = 'P';
