-- reply: list
-- The print record's keys, plus the editor's names for the device and
-- customer lines.
SELECT *, DeviceIDPrint AS SerialNoTextPrint, DeviceIDText AS SerialNoText, DeviceIDTextSize AS SerialNoTextSize,
       CustomerTextPrint AS CustomerPrint
  FROM order_formats WHERE DocType = :sDocType;
