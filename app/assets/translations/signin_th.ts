<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="th_TH">
<context>
    <name></name>
    <message id="app.Accept">
        <source>Accept</source>
        <translation>ยอมรับ</translation>
    </message>
    <message id="app.AppName">
        <source>Brontel</source>
        <translation>บรอนเทล</translation>
    </message>
    <message id="app.Build">
        <source>Build</source>
        <translation>บิลด์</translation>
    </message>
    <message id="app.CloudID">
        <source>Cloud ID</source>
        <translation>รหัสคลาวด์ของร้าน</translation>
    </message>
    <message id="app.Confirm">
        <source>Confirm</source>
        <translation>ยืนยัน</translation>
    </message>
    <message id="app.ConfirmLogout">
        <source>Do you want to sign out?</source>
        <translation>ต้องการออกจากระบบใช่หรือไม่?</translation>
    </message>
    <message id="app.ConfirmRestart">
        <source>Do you want to restart the program?</source>
        <translation>ต้องการเริ่มโปรแกรมใหม่ใช่หรือไม่?</translation>
    </message>
    <message id="app.Copied">
        <source>Copied</source>
        <translation>คัดลอกแล้ว</translation>
    </message>
    <message id="app.Copy">
        <source>Copy</source>
        <translation>คัดลอก</translation>
    </message>
    <message id="app.Copyright">
        <source>© Brontel. All rights reserved.</source>
        <translation>© บรอนเทล สงวนลิขสิทธิ์</translation>
    </message>
    <message id="app.Device">
        <source>Device</source>
        <translation>อุปกรณ์</translation>
    </message>
    <message id="app.DeviceID">
        <source>Device ID</source>
        <translation>รหัสเครื่อง</translation>
    </message>
    <message id="app.DocumentFormat">
        <source>Document format</source>
        <translation>รูปแบบเอกสาร</translation>
    </message>
    <message id="app.Help">
        <source>Help</source>
        <translation>คู่มือการใช้งาน</translation>
    </message>
    <message id="app.Home">
        <source>Home</source>
        <translation>หน้าหลัก</translation>
    </message>
    <message id="app.Inventory">
        <source>Inventory</source>
        <translation>สต๊อกสินค้า</translation>
    </message>
    <message id="app.Login">
        <source>Sign in</source>
        <translation>เข้าสู่ระบบ</translation>
    </message>
    <message id="app.Logout">
        <source>Sign out</source>
        <translation>ออกจากระบบ</translation>
    </message>
    <message id="app.Main">
        <source>Menu</source>
        <translation>เมนู</translation>
    </message>
    <message id="app.Menu">
        <source>Menu</source>
        <translation>เมนู</translation>
    </message>
    <message id="app.NotAllowOrderAccess">
        <source>You are not allowed to take orders</source>
        <translation>คุณไม่มีสิทธิ์รับออร์เดอร์</translation>
    </message>
    <message id="app.NotAllowReceiptAccess">
        <source>You are not allowed to take payments</source>
        <translation>คุณไม่มีสิทธิ์รับชำระเงิน</translation>
    </message>
    <message id="app.Order">
        <source>Order</source>
        <translation>ออร์เดอร์</translation>
    </message>
    <message id="app.OwnerView">
        <source>Owner's view</source>
        <translation>ภาพรวมทุกสาขา</translation>
    </message>
    <message id="app.Password">
        <source>Password</source>
        <translation>รหัสผ่าน</translation>
    </message>
    <message id="app.ReadTermOfUse">
        <source>Read the terms of use</source>
        <translation>อ่านข้อตกลงการใช้งาน</translation>
    </message>
    <message id="app.Reports">
        <source>Reports</source>
        <translation>รายงาน</translation>
    </message>
    <message id="app.Restart">
        <source>Restart</source>
        <translation>เริ่มโปรแกรมใหม่</translation>
    </message>
    <message id="app.ScreenNotAvailable">
        <source>This screen is not available in this version yet</source>
        <translation>หน้าจอนี้ยังไม่พร้อมใช้งานในรุ่นนี้</translation>
    </message>
    <message id="app.ScrollDownToAccept">
        <source>Scroll to the end to accept</source>
        <translation>เลื่อนอ่านจนจบเพื่อกดยอมรับ</translation>
    </message>
    <message id="app.SecureStoreUnavailable">
        <source>This computer has no secure password store, so the password cannot be remembered.</source>
        <translation>เครื่องนี้ไม่มีที่เก็บรหัสผ่านที่ปลอดภัย จึงจำรหัสผ่านไม่ได้</translation>
    </message>
    <message id="app.ServerSetting">
        <source>Server settings</source>
        <translation>ตั้งค่าเซิร์ฟเวอร์</translation>
    </message>
    <message id="app.Settings">
        <source>Settings</source>
        <translation>ตั้งค่า</translation>
    </message>
    <message id="app.System">
        <source>System</source>
        <translation>ระบบ</translation>
    </message>
    <message id="app.TapBackAgainToExit">
        <source>Press back again to exit</source>
        <translation>กดย้อนกลับอีกครั้งเพื่อออกจากโปรแกรม</translation>
    </message>
    <message id="app.UserName">
        <source>User name</source>
        <translation>ชื่อผู้ใช้</translation>
    </message>
    <message id="app.Version">
        <source>Version</source>
        <translation>เวอร์ชัน</translation>
    </message>
    <message id="app.language">
        <source>Language</source>
        <translation>ภาษา</translation>
    </message>
    <message id="app.languageEnglish">
        <source>English</source>
        <translation>อังกฤษ (English)</translation>
    </message>
    <message id="app.languageThai">
        <source>ไทย (Thai)</source>
        <translation>ไทย</translation>
    </message>
    <message id="error.EnterWrongPasswordManyTime">
        <source>Too many wrong passwords. Please wait one minute.</source>
        <translation>ใส่รหัสผ่านผิดหลายครั้ง กรุณารอ 1 นาที</translation>
    </message>
    <message id="error.InvalidUserNameOrPassword">
        <source>Wrong user name or password</source>
        <translation>ชื่อผู้ใช้หรือรหัสผ่านไม่ถูกต้อง</translation>
    </message>
    <message id="error.ServerNotResponse">
        <source>The server does not respond</source>
        <translation>เซิร์ฟเวอร์ไม่ตอบสนอง</translation>
    </message>
    <message id="error.TryAgainLater">
        <source>Try again in</source>
        <translation>ลองใหม่ใน</translation>
    </message>
    <message id="error.WarningYouHaveOneAttemptLeft">
        <source>One attempt left before the lock</source>
        <translation>เหลือโอกาสอีก 1 ครั้งก่อนถูกล็อก</translation>
    </message>
    <message id="menu.About">
        <source>About</source>
        <translation>เกี่ยวกับโปรแกรม</translation>
    </message>
    <message id="menu.BestSeat">
        <source>Best tables</source>
        <translation>โต๊ะขายดี</translation>
    </message>
    <message id="menu.CloseShiftsList">
        <source>Shift closings</source>
        <translation>รายการปิดกะ</translation>
    </message>
    <message id="menu.Coupon">
        <source>Coupons</source>
        <translation>คูปอง</translation>
    </message>
    <message id="menu.Customer">
        <source>Customers</source>
        <translation>ลูกค้า</translation>
    </message>
    <message id="menu.DailySale">
        <source>Daily sales</source>
        <translation>ยอดขายรายวัน</translation>
    </message>
    <message id="menu.Department">
        <source>Kitchen departments</source>
        <translation>แผนกครัว</translation>
    </message>
    <message id="menu.DocFormatMenu">
        <source>Document formats</source>
        <translation>รูปแบบเอกสาร</translation>
    </message>
    <message id="menu.LedgerList">
        <source>Cash books</source>
        <translation>สมุดเงินสด</translation>
    </message>
    <message id="menu.MonthlySale">
        <source>Monthly sales</source>
        <translation>ยอดขายรายเดือน</translation>
    </message>
    <message id="menu.Option">
        <source>Options</source>
        <translation>ตัวเลือกเพิ่ม</translation>
    </message>
    <message id="menu.Order">
        <source>Table orders</source>
        <translation>รับออร์เดอร์</translation>
    </message>
    <message id="menu.OrderType">
        <source>Order types</source>
        <translation>ประเภทออร์เดอร์</translation>
    </message>
    <message id="menu.OwnerInfo">
        <source>Shop details</source>
        <translation>ข้อมูลร้าน</translation>
    </message>
    <message id="menu.POS">
        <source>Counter sale</source>
        <translation>ขายหน้าร้าน</translation>
    </message>
    <message id="menu.PaymentType">
        <source>Payment types</source>
        <translation>ประเภทการชำระเงิน</translation>
    </message>
    <message id="menu.Printers">
        <source>Printers</source>
        <translation>เครื่องพิมพ์</translation>
    </message>
    <message id="menu.Product">
        <source>Menu items</source>
        <translation>รายการอาหาร</translation>
    </message>
    <message id="menu.ProductBestSeller">
        <source>Best sellers</source>
        <translation>สินค้าขายดี</translation>
    </message>
    <message id="menu.ProductType">
        <source>Product types</source>
        <translation>หมวดสินค้า</translation>
    </message>
    <message id="menu.Receipt">
        <source>Check-out</source>
        <translation>เก็บเงิน</translation>
    </message>
    <message id="menu.ReceiptMan">
        <source>Receipts</source>
        <translation>จัดการใบเสร็จ</translation>
    </message>
    <message id="menu.Remark">
        <source>Remarks</source>
        <translation>หมายเหตุ</translation>
    </message>
    <message id="menu.ReportMenu">
        <source>Reports</source>
        <translation>รายงาน</translation>
    </message>
    <message id="menu.SaleReport">
        <source>Receipt report</source>
        <translation>รายงานใบเสร็จ</translation>
    </message>
    <message id="menu.SettingMenu">
        <source>Settings</source>
        <translation>ตั้งค่า</translation>
    </message>
    <message id="menu.StockAdjust">
        <source>Stock adjustment</source>
        <translation>ปรับสต๊อก</translation>
    </message>
    <message id="menu.StockCard">
        <source>Stock card</source>
        <translation>สต๊อกการ์ด</translation>
    </message>
    <message id="menu.StockMenu">
        <source>Stock</source>
        <translation>สต๊อกสินค้า</translation>
    </message>
    <message id="menu.StockTrans">
        <source>Stock documents</source>
        <translation>เอกสารสต๊อก</translation>
    </message>
    <message id="menu.SystemMenu">
        <source>System</source>
        <translation>ตั้งค่าระบบ</translation>
    </message>
    <message id="menu.Table">
        <source>Tables</source>
        <translation>โต๊ะ</translation>
    </message>
    <message id="menu.UserAccount">
        <source>Users</source>
        <translation>ผู้ใช้งาน</translation>
    </message>
    <message id="menu.UserGroup">
        <source>User groups</source>
        <translation>กลุ่มผู้ใช้และสิทธิ์</translation>
    </message>
    <message id="menu.YearlySale">
        <source>Yearly sales</source>
        <translation>ยอดขายรายปี</translation>
    </message>
    <message id="menu.Zone">
        <source>Zones</source>
        <translation>โซน</translation>
    </message>
    <message id="menu.software_info">
        <source>About</source>
        <translation>เกี่ยวกับโปรแกรม</translation>
    </message>
    <message id="settings.themeChangedTo">
        <source>Theme changed to</source>
        <translation>เปลี่ยนธีมเป็น</translation>
    </message>
    <message id="settings.themeColor">
        <source>Theme colours</source>
        <translation>ธีมสี</translation>
    </message>
    <message id="signin.CountNotStored">
        <source>This till cannot store its settings in %1, so this failed sign-in is not kept: a lock-out would be lost when the till restarts. Free the till's disk or make that folder writable, or ask whoever set up the till.</source>
        <translation>เครื่องนี้บันทึกการตั้งค่าลงใน %1 ไม่ได้ จึงไม่ได้เก็บการเข้าสู่ระบบที่ผิดครั้งนี้ไว้ และการล็อกการเข้าสู่ระบบจะหายไปเมื่อเปิดเครื่องใหม่ กรุณาเพิ่มพื้นที่ว่างในเครื่อง หรือทำให้โฟลเดอร์นั้นเขียนได้ หรือติดต่อผู้ที่ติดตั้งเครื่องนี้</translation>
    </message>
    <message id="signin.DocFormatOrder">
        <source>Order ticket</source>
        <translation>ใบสั่ง</translation>
    </message>
    <message id="signin.DocFormatPayment">
        <source>Payment</source>
        <translation>เก็บเงิน</translation>
    </message>
    <message id="signin.DocFormatCounter">
        <source>Counter sale</source>
        <translation>ขายหน้าร้าน</translation>
    </message>
    <message id="signin.DocFormatCheckList">
        <source>Check list</source>
        <translation>ใบตรวจ</translation>
    </message>
    <message id="signin.EnterUserAndPassword">
        <source>Please enter username and password</source>
        <translation>กรุณากรอกชื่อผู้ใช้และรหัสผ่าน</translation>
    </message>
    <message id="signin.ErrorPrefix">
        <source>Error: </source>
        <translation>เกิดข้อผิดพลาด: </translation>
    </message>
    <message id="signin.SettingsNotStored">
        <source>This till cannot store its settings in %1: the disk may be full or the folder is not writable. Who is signed in and the table in use hold until the app closes, but are lost when it starts again. Free the till's disk or make that folder writable, or ask whoever set up the till.</source>
        <translation>เครื่องนี้บันทึกการตั้งค่าลงใน %1 ไม่ได้ ดิสก์อาจเต็มหรือโฟลเดอร์เขียนไม่ได้ ผู้ใช้ที่เข้าระบบและโต๊ะที่ใช้อยู่ยังใช้ได้จนกว่าจะปิดแอป แต่จะหายเมื่อเปิดใหม่ กรุณาเพิ่มพื้นที่ดิสก์หรือทำให้โฟลเดอร์นั้นเขียนได้ หรือติดต่อผู้ติดตั้งเครื่อง</translation>
    </message>
    <message id="signin.SettingsNotStoredTitle">
        <source>This till's settings are not stored</source>
        <translation>การตั้งค่าของเครื่องนี้ไม่ถูกบันทึก</translation>
    </message>
    <message id="signin.JournalNoticeTitle">
        <source>This till's record of saves</source>
        <translation>บันทึกงานของเครื่องนี้</translation>
    </message>
    <message id="signin.LoggingIn">
        <source>Logging in...</source>
        <translation>กำลังเข้าสู่ระบบ...</translation>
    </message>
    <message id="signin.PleaseWait">
        <source>Please wait</source>
        <translation>กรุณารอสักครู่</translation>
    </message>
    <message id="signin.RememberPassword">
        <source>Remember Password</source>
        <translation>จำรหัสผ่าน</translation>
    </message>
    <message id="signin.TermsTitle">
        <source>Terms and conditions of use</source>
        <translation>ข้อตกลงและเงื่อนไขการใช้งาน</translation>
    </message>
    <message id="signin.OpenInBrowser">
        <source>Open in browser</source>
        <translation>เปิดในเบราว์เซอร์</translation>
    </message>
    <message id="app.SaleNotRead">
        <source>Could not read which of today's receipts are paid: the sale figure may be out of date.</source>
        <translation>อ่านไม่ได้ว่าใบเสร็จวันนี้ใบใดชำระแล้ว ยอดขายอาจไม่เป็นปัจจุบัน</translation>
    </message>
    <message id="signin.NoAnswer">
        <source>The service did not answer the sign-in in time. Check the connection and sign in again.</source>
        <translation>บริการไม่ตอบการเข้าสู่ระบบภายในเวลาที่กำหนด ตรวจสอบการเชื่อมต่อแล้วเข้าสู่ระบบอีกครั้ง</translation>
    </message>
    <message id="signin.AnswerUnreadable">
        <source>The service answered the sign-in with something that could not be read. Sign in again; if it goes on, call whoever set up the till.</source>
        <translation>บริการตอบการเข้าสู่ระบบด้วยข้อมูลที่อ่านไม่ได้ เข้าสู่ระบบอีกครั้ง หากยังเป็นอยู่ ติดต่อผู้ติดตั้งเครื่อง</translation>
    </message>
    <message id="signin.NotFinished">
        <source>The sign-in could not be finished. Sign in again.</source>
        <translation>เข้าสู่ระบบไม่สำเร็จ เข้าสู่ระบบอีกครั้ง</translation>
    </message>
    <message id="signin.NotReached">
        <source>The service could not be reached. Check the connection and the server address, then sign in again.</source>
        <translation>ติดต่อบริการไม่ได้ ตรวจสอบการเชื่อมต่อและที่อยู่เซิร์ฟเวอร์ แล้วเข้าสู่ระบบอีกครั้ง</translation>
    </message>
</context>
</TS>
