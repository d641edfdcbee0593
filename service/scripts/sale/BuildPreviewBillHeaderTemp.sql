-- reply: none
-- Clears the terminal's preview of this check-list number before it is written again.
DELETE FROM preview_bill_header WHERE DeviceID = :sDeviceID AND DocNo = :sDocNo;
