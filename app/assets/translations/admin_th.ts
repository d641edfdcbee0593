<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="th_TH">
<context>
    <name></name>
    <message id="admin.AccountNotSaved">
        <source>The account was not saved (the user name may be taken). Nothing was lost: check it and try again.</source>
        <translation>ไม่ได้บันทึกบัญชีผู้ใช้ (ชื่อผู้ใช้อาจซ้ำ) ข้อมูลยังอยู่ครบ กรุณาตรวจสอบแล้วลองอีกครั้ง</translation>
    </message>
    <message id="admin.ErrorLoadingOwnerInfo">
        <source>Error loading owner info: </source>
        <translation>โหลดข้อมูลร้านไม่สำเร็จ: </translation>
    </message>
    <message id="admin.ErrorPrefix">
        <source>Error: </source>
        <translation>ผิดพลาด: </translation>
    </message>
    <message id="admin.FailedToSaveOwnerInfo">
        <source>Exception: Failed to save owner info</source>
        <translation>Exception: บันทึกข้อมูลร้านไม่สำเร็จ</translation>
    </message>
    <message id="admin.PasswordRequired">
        <source>A new account needs a password.</source>
        <translation>บัญชีใหม่ต้องมีรหัสผ่าน</translation>
    </message>
    <message id="admin.PaymentTypeNotSaved">
        <source>The payment type was not saved. Nothing was lost: try again.</source>
        <translation>ไม่ได้บันทึกประเภทการชำระเงิน ข้อมูลยังอยู่ครบ กรุณาลองอีกครั้ง</translation>
    </message>
    <message id="admin.PictureNotSaved">
        <source>The account was saved, but its picture was not uploaded.</source>
        <translation>บันทึกบัญชีแล้ว แต่อัปโหลดรูปภาพไม่สำเร็จ</translation>
    </message>
    <message id="app.AccessOrder">
        <source>May take orders</source>
        <translation>สิทธิ์รับออร์เดอร์</translation>
    </message>
    <message id="app.AccessReceipt">
        <source>May take payment</source>
        <translation>สิทธิ์รับชำระเงิน</translation>
    </message>
    <message id="app.AccountID">
        <source>Account ID</source>
        <translation>เลขที่บัญชี</translation>
    </message>
    <message id="app.AccountName">
        <source>Account name</source>
        <translation>ชื่อบัญชี</translation>
    </message>
    <message id="app.Address">
        <source>Address</source>
        <translation>ที่อยู่</translation>
    </message>
    <message id="app.Address1">
        <source>Address line 1</source>
        <translation>ที่อยู่ บรรทัด 1</translation>
    </message>
    <message id="app.Address2">
        <source>Address line 2</source>
        <translation>ที่อยู่ บรรทัด 2</translation>
    </message>
    <message id="app.AllTable">
        <source>All tables</source>
        <translation>ทุกโต๊ะ</translation>
    </message>
    <message id="app.AllType">
        <source>All payment types</source>
        <translation>ทุกประเภทการชำระ</translation>
    </message>
    <message id="app.Bank">
        <source>Bank</source>
        <translation>ธนาคาร</translation>
    </message>
    <message id="app.CancelReceipt">
        <source>May cancel receipts</source>
        <translation>สิทธิ์ยกเลิกใบเสร็จ</translation>
    </message>
    <message id="app.CashEffectPayment">
        <source>Cash payments open the cash drawer and count in the cash book.</source>
        <translation>การรับเงินสดจะเปิดลิ้นชักเก็บเงินและนับรวมในสมุดเงินสด</translation>
    </message>
    <message id="app.CashOnly">
        <source>Cash only</source>
        <translation>เฉพาะเงินสด</translation>
    </message>
    <message id="app.Change">
        <source>Change</source>
        <translation>เปลี่ยน</translation>
    </message>
    <message id="app.CreditCard">
        <source>Credit card</source>
        <translation>บัตรเครดิต</translation>
    </message>
    <message id="app.CrossPlatform">
        <source>Other devices</source>
        <translation>อุปกรณ์อื่น</translation>
    </message>
    <message id="app.CrossPrintOrder">
        <source>Print orders from other devices</source>
        <translation>พิมพ์ออร์เดอร์จากอุปกรณ์อื่น</translation>
    </message>
    <message id="app.CrossPrintReceipt">
        <source>Print receipts from other devices</source>
        <translation>พิมพ์ใบเสร็จจากอุปกรณ์อื่น</translation>
    </message>
    <message id="app.CustomerCode">
        <source>Customer code</source>
        <translation>รหัสลูกค้า</translation>
    </message>
    <message id="app.CustomerName">
        <source>Customer name</source>
        <translation>ชื่อลูกค้า</translation>
    </message>
    <message id="app.DateFormat">
        <source>Date format</source>
        <translation>รูปแบบวันที่</translation>
    </message>
    <message id="app.DiscountPercent">
        <source>Discount %</source>
        <translation>ส่วนลด %</translation>
    </message>
    <message id="app.Email">
        <source>E-mail</source>
        <translation>อีเมล</translation>
    </message>
    <message id="app.ErrorLoading">
        <source>Could not load the data.</source>
        <translation>โหลดข้อมูลไม่สำเร็จ</translation>
    </message>
    <message id="app.ErrorSaving">
        <source>Could not save.</source>
        <translation>บันทึกไม่สำเร็จ</translation>
    </message>
    <message id="app.ExistData">
        <source>Tables with orders</source>
        <translation>เฉพาะโต๊ะที่มีออร์เดอร์</translation>
    </message>
    <message id="app.Fax">
        <source>Fax</source>
        <translation>แฟกซ์</translation>
    </message>
    <message id="app.MoreInfo">
        <source>More information</source>
        <translation>ข้อมูลเพิ่มเติม</translation>
    </message>
    <message id="app.MustBeEnter">
        <source>must be entered</source>
        <translation>ต้องระบุ</translation>
    </message>
    <message id="app.OnlinePayment">
        <source>Online payment</source>
        <translation>ชำระออนไลน์</translation>
    </message>
    <message id="app.OnlinePaymentService">
        <source>Online payment service</source>
        <translation>บริการรับชำระเงินออนไลน์</translation>
    </message>
    <message id="app.OnlinePaymentServiceDesc">
        <source>Take card and mobile banking payments right at the table.</source>
        <translation>รับชำระด้วยบัตรและโมบายแบงก์กิ้งได้ที่โต๊ะ</translation>
    </message>
    <message id="app.OpenDrawer">
        <source>Open the cash drawer for</source>
        <translation>เปิดลิ้นชักเก็บเงินเมื่อรับ</translation>
    </message>
    <message id="app.Orders">
        <source>Orders</source>
        <translation>ออร์เดอร์</translation>
    </message>
    <message id="app.Other">
        <source>Other</source>
        <translation>อื่นๆ</translation>
    </message>
    <message id="app.OwnerInfo">
        <source>Shop information</source>
        <translation>ข้อมูลร้าน</translation>
    </message>
    <message id="app.OwnerName">
        <source>Shop name</source>
        <translation>ชื่อร้าน</translation>
    </message>
    <message id="app.POS">
        <source>Point of sale</source>
        <translation>จุดขาย</translation>
    </message>
    <message id="app.PaymentServiceDesc">
        <source>Payment links and QR codes confirmed automatically.</source>
        <translation>ลิงก์และคิวอาร์โค้ดชำระเงินที่ยืนยันผลอัตโนมัติ</translation>
    </message>
    <message id="app.PaymentServiceDesc2">
        <source>Money paid straight into the shop's account.</source>
        <translation>เงินเข้าบัญชีร้านโดยตรง</translation>
    </message>
    <message id="app.PaymentServiceDesc3">
        <source>Each payment shows on the receipt.</source>
        <translation>แต่ละรายการชำระแสดงในใบเสร็จ</translation>
    </message>
    <message id="app.Phone">
        <source>Phone</source>
        <translation>โทรศัพท์</translation>
    </message>
    <message id="app.PromptPay">
        <source>PromptPay</source>
        <translation>พร้อมเพย์</translation>
    </message>
    <message id="app.ReceiptMixItem">
        <source>Combine equal items on receipts</source>
        <translation>รวมรายการที่เหมือนกันในใบเสร็จ</translation>
    </message>
    <message id="app.Seat">
        <source>Table</source>
        <translation>โต๊ะ</translation>
    </message>
    <message id="app.SelfOrder">
        <source>Self order</source>
        <translation>สั่งอาหารด้วยตนเอง</translation>
    </message>
    <message id="app.ShowKDS">
        <source>Show on the kitchen display</source>
        <translation>แสดงบนจอในครัว</translation>
    </message>
    <message id="app.ShowTable">
        <source>Tables shown</source>
        <translation>โต๊ะที่แสดง</translation>
    </message>
    <message id="app.SmsNo">
        <source>SMS number</source>
        <translation>หมายเลข SMS</translation>
    </message>
    <message id="app.Startup">
        <source>Start-up screen</source>
        <translation>หน้าจอเริ่มต้น</translation>
    </message>
    <message id="app.Tax">
        <source>Tax</source>
        <translation>ภาษี</translation>
    </message>
    <message id="app.TaxID">
        <source>Tax ID</source>
        <translation>เลขประจำตัวผู้เสียภาษี</translation>
    </message>
    <message id="app.TaxRate">
        <source>Tax rate</source>
        <translation>อัตราภาษี</translation>
    </message>
    <message id="app.TaxType">
        <source>Tax type</source>
        <translation>ประเภทภาษี</translation>
    </message>
    <message id="app.UpdateIP">
        <source>May change the device address</source>
        <translation>สิทธิ์เปลี่ยนที่อยู่อุปกรณ์</translation>
    </message>
    <message id="app.UserAccount">
        <source>User accounts</source>
        <translation>บัญชีผู้ใช้</translation>
    </message>
    <message id="app.ZipCode">
        <source>Postal code</source>
        <translation>รหัสไปรษณีย์</translation>
    </message>
    <message id="app.ic_1">
        <source>dd/MM/yyyy</source>
        <translation>วว/ดด/ปปปป</translation>
    </message>
    <message id="app.ic_2">
        <source>yyyy-MM-dd</source>
        <translation>ปปปป-ดด-วว</translation>
    </message>
    <message id="app.ic_3">
        <source>dd MMM yyyy</source>
        <translation>วว ดดด ปปปป</translation>
    </message>
    <message id="menu.seat">
        <source>Tables</source>
        <translation>โต๊ะ</translation>
    </message>
    <message id="menu.user_group">
        <source>User groups</source>
        <translation>กลุ่มผู้ใช้</translation>
    </message>
    <message id="msg.PleaseEnterAccountID">
        <source>Please enter the account ID</source>
        <translation>กรุณาระบุเลขที่บัญชี</translation>
    </message>
    <message id="msg.PleaseEnterAccountName">
        <source>Please enter the account name</source>
        <translation>กรุณาระบุชื่อบัญชี</translation>
    </message>
    <message id="msg.PleaseEnterDescription">
        <source>Please enter a description</source>
        <translation>กรุณาระบุรายละเอียด</translation>
    </message>
    <message id="app.ViewImage">
        <source>View picture</source>
        <translation>ดูรูปภาพ</translation>
    </message>
    <message id="admin.TableHasOpenOrder">
        <source>Table %1 has an open order and stays in use. Bill or cancel its orders first.</source>
        <translation>โต๊ะ %1 ยังมีออร์เดอร์ค้างอยู่ จึงยกเลิกการใช้งานไม่ได้ กรุณาเก็บเงินหรือยกเลิกออร์เดอร์ก่อน</translation>
    </message>
    <message id="admin.TableOrdersNotChecked">
        <source>Table %1 stays in use: its open orders could not be checked. Try again.</source>
        <translation>โต๊ะ %1 ยังใช้งานอยู่ เนื่องจากตรวจสอบออร์เดอร์ค้างไม่ได้ กรุณาลองอีกครั้ง</translation>
    </message>
    <message id="admin.MustBeRate">
        <source>must be a number of 0 or more, such as 7 or 6.5, without %</source>
        <translation>ต้องเป็นตัวเลขตั้งแต่ 0 ขึ้นไป เช่น 7 หรือ 6.5 โดยไม่ต้องใส่ %</translation>
    </message>
    <message id="admin.FaxNotStored">
        <source>บันทึกข้อมูลร้านแล้ว แต่ยังไม่ได้บันทึกหมายเลขแฟกซ์</source>
        <translation>บันทึกข้อมูลร้านแล้ว แต่ยังไม่ได้บันทึกหมายเลขแฟกซ์</translation>
    </message>
    <message id="app.ไม่มีภาษี">
        <source>No tax</source>
        <translation>ไม่มีภาษี</translation>
    </message>
    <message id="app.รวมภาษี">
        <source>Tax included</source>
        <translation>รวมภาษี</translation>
    </message>
    <message id="app.แยกภาษี">
        <source>Tax excluded</source>
        <translation>แยกภาษี</translation>
    </message>
</context>
</TS>
