<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="th_TH">
<context>
    <name></name>
    <message id="app.Add">
        <source>Add</source>
        <translation>เพิ่ม</translation>
    </message>
    <message id="app.AlreadyRunning">
        <source>Brontel is already running on this terminal (process %1), with the preferences in %2. Close it first: two copies would both finish the same unfinished documents.</source>
        <translation>Brontel เปิดอยู่แล้วบนเครื่องนี้ (โปรเซส %1) โดยใช้การตั้งค่าใน %2 กรุณาปิดโปรแกรมนั้นก่อน เพราะถ้าเปิดสองโปรแกรมพร้อมกัน ทั้งสองจะทำเอกสารที่ค้างอยู่ชุดเดียวกันซ้ำ</translation>
    </message>
    <message id="app.AlreadyRunningHere">
        <source>Brontel is already running on this terminal, with the preferences in %1. Close it first: two copies would both finish the same unfinished documents.</source>
        <translation>Brontel เปิดอยู่แล้วบนเครื่องนี้ โดยใช้การตั้งค่าใน %1 กรุณาปิดโปรแกรมนั้นก่อน เพราะถ้าเปิดสองโปรแกรมพร้อมกัน ทั้งสองจะทำเอกสารที่ค้างอยู่ชุดเดียวกันซ้ำ</translation>
    </message>
    <message id="app.Apply">
        <source>Apply</source>
        <translation>นำไปใช้</translation>
    </message>
    <message id="app.Cancel">
        <source>Cancel</source>
        <translation>ยกเลิก</translation>
    </message>
    <message id="app.Choice">
        <source>Choice</source>
        <translation>ตัวเลือก</translation>
    </message>
    <message id="app.Close">
        <source>Close</source>
        <translation>ปิด</translation>
    </message>
    <message id="app.Delete">
        <source>Delete</source>
        <translation>ลบ</translation>
    </message>
    <message id="app.Discard">
        <source>Discard</source>
        <translation>ไม่บันทึก</translation>
    </message>
    <message id="app.Edit">
        <source>Edit</source>
        <translation>แก้ไข</translation>
    </message>
    <message id="app.LockFailed">
        <source>Brontel cannot start: it cannot write its lock file %1. Check that the preference folder exists and can be written.</source>
        <translation>Brontel เริ่มทำงานไม่ได้ เพราะเขียนไฟล์ล็อก %1 ไม่ได้ กรุณาตรวจสอบว่าโฟลเดอร์การตั้งค่ามีอยู่และเขียนได้</translation>
    </message>
    <message id="app.ModuleMissing">
        <source>Brontel cannot start: the rest of the app, %1, is not beside the program. Install the app again, or ask whoever set up this till.</source>
        <translation>Brontel เริ่มทำงานไม่ได้ เพราะไม่พบส่วนที่เหลือของโปรแกรม %1 ข้างตัวโปรแกรม กรุณาติดตั้งโปรแกรมใหม่อีกครั้ง หรือติดต่อผู้ที่ติดตั้งเครื่องนี้</translation>
    </message>
    <message id="app.ModuleNoBuildId">
        <source>none</source>
        <translation>ไม่ระบุ</translation>
    </message>
    <message id="app.ModuleOtherBuild">
        <source>Brontel cannot start: the rest of the app, %1, comes from another build of Brontel (%2; this program is %3). Install the app again, both parts together, or ask whoever set up this till.</source>
        <translation>Brontel เริ่มทำงานไม่ได้ เพราะส่วนที่เหลือของโปรแกรม %1 มาจาก Brontel คนละรุ่นกัน (%2 ส่วนโปรแกรมนี้เป็น %3) กรุณาติดตั้งโปรแกรมใหม่ทั้งสองส่วนพร้อมกัน หรือติดต่อผู้ที่ติดตั้งเครื่องนี้</translation>
    </message>
    <message id="app.No">
        <source>No</source>
        <translation>ไม่ใช่</translation>
    </message>
    <message id="app.OK">
        <source>OK</source>
        <translation>ตกลง</translation>
    </message>
    <message id="app.Open">
        <source>Open</source>
        <translation>เปิด</translation>
    </message>
    <message id="app.Pay">
        <source>Pay</source>
        <translation>ชำระเงิน</translation>
    </message>
    <message id="app.Print">
        <source>Print</source>
        <translation>พิมพ์</translation>
    </message>
    <message id="app.QrCode">
        <source>QR code</source>
        <translation>คิวอาร์โค้ด</translation>
    </message>
    <message id="app.Retry">
        <source>Retry</source>
        <translation>ลองอีกครั้ง</translation>
    </message>
    <message id="app.Sale">
        <source>Sales</source>
        <translation>การขาย</translation>
    </message>
    <message id="app.Save">
        <source>Save</source>
        <translation>บันทึก</translation>
    </message>
    <message id="app.StartFailed">
        <source>Brontel could not load the rest of the app from %1 (%2). Build or install the app again.</source>
        <translation>Brontel โหลดส่วนที่เหลือของโปรแกรมจาก %1 ไม่ได้ (%2) กรุณาบิลด์หรือติดตั้งโปรแกรมใหม่อีกครั้ง</translation>
    </message>
    <message id="app.TaxExclude">
        <source>Tax excluded</source>
        <translation>ภาษีแยกนอก</translation>
    </message>
    <message id="app.TaxInclude">
        <source>Tax included</source>
        <translation>ภาษีรวมใน</translation>
    </message>
    <message id="app.TotalAmount">
        <source>Total amount</source>
        <translation>ยอดรวม</translation>
    </message>
    <message id="app.WarningDeleteData">
        <source>Do you want to delete this item?</source>
        <translation>ต้องการลบข้อมูลนี้ใช่หรือไม่?</translation>
    </message>
    <message id="app.Yes">
        <source>Yes</source>
        <translation>ใช่</translation>
    </message>
    <message id="error.CouldNotLaunch">
        <source>Could not open the link</source>
        <translation>ไม่สามารถเปิดลิงก์ได้</translation>
    </message>
    <message id="error.FailedToLoadImage">
        <source>Could not load the picture</source>
        <translation>โหลดรูปภาพไม่สำเร็จ</translation>
    </message>
    <message id="menu.take_order">
        <source>Take order</source>
        <translation>รับออร์เดอร์</translation>
    </message>
    <message id="msg.Warning">
        <source>Warning</source>
        <translation>คำเตือน</translation>
    </message>
    <message id="settings.selectTheme">
        <source>Choose a colour theme</source>
        <translation>เลือกธีมสี</translation>
    </message>
    <message id="settings.selectThemeDesc">
        <source>Pick the colours that suit your restaurant</source>
        <translation>เลือกโทนสีที่เข้ากับร้านของคุณ</translation>
    </message>
    <message id="shell.Back">
        <source>Back</source>
        <translation>กลับ</translation>
    </message>
    <message id="shell.CameraError">
        <source>The camera could not be started</source>
        <translation>เปิดกล้องไม่ได้</translation>
    </message>
    <message id="shell.NoCamera">
        <source>No camera was found on this device</source>
        <translation>ไม่พบกล้องในเครื่องนี้</translation>
    </message>
    <message id="shell.SwitchCamera">
        <source>Switch camera</source>
        <translation>สลับกล้อง</translation>
    </message>
    <message id="shell.Torch">
        <source>Torch</source>
        <translation>ไฟฉาย</translation>
    </message>
    <message id="shell.Welcome">
        <source>Point of sale for restaurants</source>
        <translation>ระบบขายหน้าร้านสำหรับร้านอาหาร</translation>
    </message>
    <message id="shell.EnterSomeText">
        <source>Please enter some text</source>
        <translation>กรุณากรอกข้อความ</translation>
    </message>
    <message id="shell.ReadAgain">
        <source>Read again</source>
        <translation>อ่านอีกครั้ง</translation>
    </message>
    <message id="shell.ListsNotRead">
        <source>Lists not read</source>
        <translation>อ่านรายการไม่สำเร็จ</translation>
    </message>
    <message id="shell.Reading">
        <source>Reading from the service…</source>
        <translation>กำลังอ่านข้อมูลจากบริการ…</translation>
    </message>
</context>
</TS>
