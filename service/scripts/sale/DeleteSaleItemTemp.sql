-- reply: none
-- Removes one row of the terminal's own cart.
DELETE FROM sale_item_temp WHERE DeviceID = :sDeviceID AND CAST(RecordID AS TEXT) = :sRecordID;
