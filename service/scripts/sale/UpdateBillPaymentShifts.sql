-- reply: text
UPDATE bill_payment SET ShiftsNo = :sShiftsNo
 WHERE DocNo = :sDocNo AND ShiftsNo = '' AND :sShiftsNo <> '';
SELECT CAST(changes() AS TEXT);
