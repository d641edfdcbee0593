-- reply: none
-- Empties the terminal's adjustment lines.
DELETE FROM stock_temp WHERE DeviceID = :sDeviceID;
