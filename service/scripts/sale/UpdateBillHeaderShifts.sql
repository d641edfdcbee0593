-- reply: none
-- Stamps the receipt with the shift, whatever it carried.
UPDATE bill_header SET ShiftsNo = :sShiftsNo, CloseStatus = 'Y'
 WHERE DocNo = :sDocNo AND :sShiftsNo <> '';
