-- reply: object
-- The terminal's point-of-sale title, "" when it has none yet.
SELECT COALESCE((SELECT Title FROM pos_device WHERE DeviceID = :sDeviceID), '') AS Title;
