<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="th_TH">
<context>
    <name></name>
    <message id="app.NetworkPrinter">
        <source>Network printers</source>
        <translation>เครื่องพิมพ์เครือข่าย</translation>
    </message>
    <message id="app.LocalPrinter">
        <source>Local printers</source>
        <translation>เครื่องพิมพ์ท้องถิ่น</translation>
    </message>
    <message id="app.Printer">
        <source>Printer</source>
        <translation>เครื่องพิมพ์</translation>
    </message>
    <message id="app.Connection">
        <source>Connection</source>
        <translation>การเชื่อมต่อ</translation>
    </message>
    <message id="app.PrinterAddress">
        <source>Printer address (IP)</source>
        <translation>ที่อยู่เครื่องพิมพ์ (IP)</translation>
    </message>
    <message id="app.PrinterName">
        <source>Printer name</source>
        <translation>ชื่อเครื่องพิมพ์</translation>
    </message>
    <message id="app.Brand">
        <source>Brand</source>
        <translation>ยี่ห้อ</translation>
    </message>
    <message id="app.PaperSize">
        <source>Paper size</source>
        <translation>ขนาดกระดาษ</translation>
    </message>
    <message id="app.PrinterType">
        <source>Connection type</source>
        <translation>ชนิดการเชื่อมต่อ</translation>
    </message>
    <message id="app.MacAddress">
        <source>MAC address</source>
        <translation>MAC แอดเดรส</translation>
    </message>
    <message id="app.PrintAlarm">
        <source>Alarm buzzer</source>
        <translation>เสียงเตือน</translation>
    </message>
    <message id="app.PrintToDepartment">
        <source>Print for departments</source>
        <translation>พิมพ์ให้แผนก</translation>
    </message>
    <message id="app.PrintPath">
        <source>Print paths</source>
        <translation>เส้นทางการพิมพ์</translation>
    </message>
    <message id="app.PrintOrderTo">
        <source>Print orders on</source>
        <translation>พิมพ์ใบสั่งอาหารที่</translation>
    </message>
    <message id="app.PrintReceiptTo">
        <source>Print receipts on</source>
        <translation>พิมพ์ใบเสร็จที่</translation>
    </message>
    <message id="app.FindDevices">
        <source>Find devices</source>
        <translation>ค้นหาอุปกรณ์</translation>
    </message>
    <message id="app.Stop">
        <source>Stop</source>
        <translation>หยุด</translation>
    </message>
    <message id="printsetup.PickBluetooth">
        <source>Choose a Bluetooth printer</source>
        <translation>เลือกเครื่องพิมพ์บลูทูธ</translation>
    </message>
    <message id="printsetup.LoadFailed">
        <source>Could not load the data</source>
        <translation>ไม่สามารถโหลดข้อมูล</translation>
    </message>
    <message id="printsetup.NoRecordID">
        <source>Could not get a new printer number. Please try again.</source>
        <translation>ไม่สามารถสร้างรหัสเครื่องพิมพ์ใหม่ได้ กรุณาลองอีกครั้ง</translation>
    </message>
    <message id="printsetup.PathsNotStored">
        <source>The settings could not be stored</source>
        <translation>บันทึกการตั้งค่าไม่สำเร็จ</translation>
    </message>
    <message id="printsetup.BluetoothNotInstalled">
        <source>Bluetooth support is not installed on this device</source>
        <translation>เครื่องนี้ไม่ได้ติดตั้งส่วนรองรับบลูทูธ</translation>
    </message>
    <message id="printsetup.NoBluetoothAdapter">
        <source>This device has no Bluetooth adapter</source>
        <translation>เครื่องนี้ไม่มีบลูทูธ</translation>
    </message>
    <message id="printsetup.PaperSize">
        <source>Paper size:</source>
        <translation>ขนาดกระดาษ :</translation>
    </message>
    <message id="printsetup.Millimetres">
        <source> mm</source>
        <translation> มม.</translation>
    </message>
    <message id="printsetup.TextSize">
        <source>Text size</source>
        <translation>ขนาดตัวอักษร</translation>
    </message>
    <message id="printsetup.ReceiptTitle">
        <source>Receipt</source>
        <translation>ใบเสร็จ</translation>
    </message>
    <message id="printsetup.PosTitle">
        <source>Counter sale</source>
        <translation>ขายหน้าร้าน</translation>
    </message>
    <message id="printsetup.CheckTitle">
        <source>Check list</source>
        <translation>ใบตรวจ</translation>
    </message>
    <message id="printsetup.OrderTitle">
        <source>Kitchen ticket </source>
        <translation>ใบสั่ง </translation>
    </message>
    <message id="printsetup.Logo">
        <source>Logo</source>
        <translation>โลโก้</translation>
    </message>
    <message id="printsetup.OwnerName">
        <source>Shop name:</source>
        <translation>ชื่อเจ้าของ :</translation>
    </message>
    <message id="printsetup.AddressHeading">
        <source>Address</source>
        <translation>ที่อยู่</translation>
    </message>
    <message id="printsetup.Address1">
        <source>Address 1:</source>
        <translation>ที่อยู่ 1 :</translation>
    </message>
    <message id="printsetup.Address2">
        <source>Address 2:</source>
        <translation>ที่อยู่ 2 :</translation>
    </message>
    <message id="printsetup.Address3">
        <source>Address 3:</source>
        <translation>ที่อยู่ 3 :</translation>
    </message>
    <message id="printsetup.Phone">
        <source>Phone:</source>
        <translation>เบอร์โทร :</translation>
    </message>
    <message id="printsetup.ReceiptTextHeading">
        <source>Receipt text</source>
        <translation>ข้อความใบเสร็จ</translation>
    </message>
    <message id="printsetup.ReceiptText1">
        <source>Text 1:</source>
        <translation>ข้อความ 1 :</translation>
    </message>
    <message id="printsetup.ReceiptText2">
        <source>Text 2:</source>
        <translation>ข้อความ 2 :</translation>
    </message>
    <message id="printsetup.ReceiptNoHeading">
        <source>Receipt number</source>
        <translation>เลขที่ใบเสร็จ</translation>
    </message>
    <message id="printsetup.ReceiptNo">
        <source>No.:</source>
        <translation>เลขที่ :</translation>
    </message>
    <message id="printsetup.DateTime">
        <source>Date/time:</source>
        <translation>วันที่/เวลา :</translation>
    </message>
    <message id="printsetup.CashierHeading">
        <source>Cashier</source>
        <translation>พนักงาน</translation>
    </message>
    <message id="printsetup.Cashier">
        <source>Cashier:</source>
        <translation>พนักงาน :</translation>
    </message>
    <message id="printsetup.MachineHeading">
        <source>Machine number</source>
        <translation>เลขเครื่อง</translation>
    </message>
    <message id="printsetup.Customer">
        <source>Customer</source>
        <translation>ลูกค้า</translation>
    </message>
    <message id="printsetup.TableHeading">
        <source>Table number</source>
        <translation>เลขโต๊ะ</translation>
    </message>
    <message id="printsetup.Table">
        <source>Table:</source>
        <translation>เลขโต๊ะ :</translation>
    </message>
    <message id="printsetup.FooterHeading">
        <source>Footer</source>
        <translation>ท้ายเอกสาร</translation>
    </message>
    <message id="printsetup.Footer1">
        <source>Footer 1:</source>
        <translation>ท้ายเอกสาร 1 :</translation>
    </message>
    <message id="printsetup.Footer2">
        <source>Footer 2:</source>
        <translation>ท้ายเอกสาร 2 :</translation>
    </message>
    <message id="printsetup.Footer3">
        <source>Footer 3:</source>
        <translation>ท้ายเอกสาร 3 :</translation>
    </message>
    <message id="printsetup.TotalCaption">
        <source>Total quantity:</source>
        <translation>รวมจำนวน :</translation>
    </message>
    <message id="printsetup.EcoPrint">
        <source>Expanded print (Eco Print)</source>
        <translation>ขยายตัว (Eco Print)</translation>
    </message>
    <message id="printsetup.QrCode">
        <source>QR code</source>
        <translation>QR Code</translation>
    </message>
    <message id="printsetup.Buzzer">
        <source>Buzzer</source>
        <translation>เตือนเสียง</translation>
    </message>
    <message id="printsetup.CashDrawer">
        <source>Open cash drawer</source>
        <translation>เปิดลิ้นชัก</translation>
    </message>
    <message id="printsetup.OrderCaption">
        <source>Ticket title</source>
        <translation>หัวข้อใบสั่ง</translation>
    </message>
    <message id="printsetup.OrderNoCaption">
        <source>Order number caption</source>
        <translation>เลขที่ใบสั่ง</translation>
    </message>
    <message id="printsetup.DateCaption">
        <source>Date caption</source>
        <translation>วันที่</translation>
    </message>
    <message id="printsetup.UserCaption">
        <source>Staff caption</source>
        <translation>พนักงาน</translation>
    </message>
    <message id="printsetup.DeviceCaption">
        <source>Device caption</source>
        <translation>เลขเครื่อง</translation>
    </message>
    <message id="printsetup.DepartmentCaption">
        <source>Department caption</source>
        <translation>แผนก</translation>
    </message>
    <message id="printsetup.TableCaption">
        <source>Table caption</source>
        <translation>เลขโต๊ะ</translation>
    </message>
    <message id="printsetup.CustomerName">
        <source>Customer name</source>
        <translation>ชื่อลูกค้า</translation>
    </message>
    <message id="printsetup.Saved">
        <source>Saved</source>
        <translation>บันทึกข้อมูลเรียบร้อย</translation>
    </message>
    <message id="printsetup.NotSaved">
        <source>Could not save the data</source>
        <translation>ไม่สามารถบันทึกข้อมูล</translation>
    </message>
    <message id="printsetup.SaveError">
        <source>An error occurred: %1</source>
        <translation>เกิดข้อผิดพลาด: %1</translation>
    </message>
    <message id="printsetup.ServerIncomplete">
        <source>The server settings are incomplete</source>
        <translation>ตั้งค่าเซิร์ฟเวอร์ไม่ครบ</translation>
    </message>
    <message id="printsetup.UploadLogo">
        <source>Upload logo</source>
        <translation>อัพโหลดโลโก้</translation>
    </message>
    <message id="printsetup.UploadError">
        <source>An error occurred while uploading</source>
        <translation>เกิดข้อผิดพลาดในการอัพโหลด</translation>
    </message>
    <message id="printsetup.LogoTooLarge">
        <source>The file must not be larger than 1 MB</source>
        <translation>ขนาดไฟล์ต้องไม่เกิน 1MB</translation>
    </message>
    <message id="printsetup.UploadDone">
        <source>The picture was uploaded</source>
        <translation>อัพโหลดรูปภาพเรียบร้อย</translation>
    </message>
    <message id="printsetup.UploadFailed">
        <source>Upload failed: %1</source>
        <translation>อัพโหลดไม่สำเร็จ: %1</translation>
    </message>
    <message id="printsetup.BluetoothDeviceUnknown">
        <source>This device was not found by a scan</source>
        <translation>ไม่พบอุปกรณ์นี้จากการค้นหา</translation>
    </message>
    <message id="printsetup.BluetoothTimeout">
        <source>The device did not answer in time</source>
        <translation>อุปกรณ์ไม่ตอบสนองภายในเวลาที่กำหนด</translation>
    </message>
    <message id="printsetup.BluetoothNotConnected">
        <source>The device is not connected</source>
        <translation>อุปกรณ์ยังไม่ได้เชื่อมต่อ</translation>
    </message>
</context>
</TS>
