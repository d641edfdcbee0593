-- reply: text
-- A repeat is a second row.
INSERT INTO sale_shift (ShiftsNo, UserID, SaleAmount, DocDate)
SELECT :sShiftsNo, :sUserID, :sSaleAmount, strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime') WHERE :sShiftsNo <> '';
SELECT CASE WHEN changes() > 0 THEN 'OK' ELSE 'NO-CHANGE' END;
