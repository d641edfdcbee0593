-- reply: none
UPDATE bill_header SET ShiftsNo = :sShiftsNo, CloseStatus = 'Y'
 WHERE DocNo = :sDocNo AND ShiftsNo = '' AND :sShiftsNo <> '';
