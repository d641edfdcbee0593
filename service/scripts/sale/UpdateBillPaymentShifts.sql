-- reply: text
-- Stamps the receipt's payments with the shift, whatever they carried.
UPDATE bill_payment SET ShiftsNo = :sShiftsNo
 WHERE DocNo = :sDocNo AND :sShiftsNo <> '';
SELECT CAST(changes() AS TEXT);
