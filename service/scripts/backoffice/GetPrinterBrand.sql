-- reply: list
SELECT RecordID, Description, DriverID, DeviceType, I_ShareNetwork, I_USB, I_BlueTooth,
       I_Ethernet, I_WIFI, I_Width
  FROM printer_brands
 ORDER BY SortID, RecordID;
