<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="th_TH">
<context>
    <name></name>
    <message id="app.RemainTime">
        <source>Time left</source>
        <translation>เวลาที่เหลือ</translation>
    </message>
    <message id="app.ServerName">
        <source>Server</source>
        <translation>เซิร์ฟเวอร์</translation>
    </message>
    <message id="msg.ParingScreenDesc">
        <source>Open the customer display app on the screen facing the customer.</source>
        <translation>เปิดแอปจอแสดงผลลูกค้าบนจอที่หันไปทางลูกค้า</translation>
    </message>
    <message id="msg.ParingScreenDesc2">
        <source>Enter this code on the customer display before the time runs out.</source>
        <translation>ป้อนรหัสนี้ที่จอแสดงผลลูกค้าก่อนหมดเวลา</translation>
    </message>
    <message id="pairing.Code">
        <source>Pairing code</source>
        <translation>รหัสจับคู่</translation>
    </message>
    <message id="pairing.CodeNotRegistered">
        <source>The pairing code could not be registered: %1</source>
        <translation>ลงทะเบียนรหัสจับคู่ไม่สำเร็จ: %1</translation>
    </message>
    <message id="payment.GatewayNoLink">
        <source>No payment link could be made; nothing was charged.</source>
        <translation>สร้างลิงก์ชำระเงินไม่ได้ ยังไม่มีการเรียกเก็บเงิน</translation>
    </message>
    <message id="payment.GatewayNoReference">
        <source>No payment reference could be had, so no payment link was made; nothing was charged. %1</source>
        <translation>ขอเลขอ้างอิงการชำระเงินไม่ได้ จึงสร้างลิงก์ชำระเงินไม่ได้ ยังไม่มีการเรียกเก็บเงิน %1</translation>
    </message>
    <message id="payment.GatewayNoMerchant">
        <source>This shop has no online payment account for this payment type.</source>
        <translation>ร้านนี้ไม่มีบัญชีชำระออนไลน์สำหรับวิธีชำระเงินนี้</translation>
    </message>
    <message id="payment.GatewayNotConfirmed">
        <source>An online payment is saved only after its payment page was shown.</source>
        <translation>การชำระออนไลน์จะบันทึกได้หลังจากแสดงหน้าชำระเงินแล้วเท่านั้น</translation>
    </message>
    <message id="payment.GatewayNotInSplit">
        <source>An online payment cannot be part of a split payment.</source>
        <translation>การชำระออนไลน์แบ่งจ่ายร่วมกับวิธีอื่นไม่ได้</translation>
    </message>
    <message id="payment.GatewayNotReached">
        <source>The payment service could not be reached; nothing was charged.</source>
        <translation>ติดต่อบริการชำระเงินไม่ได้ ยังไม่มีการเรียกเก็บเงิน</translation>
    </message>
    <message id="payment.GatewayNotSupported">
        <source>This online payment provider is not supported; choose another payment type.</source>
        <translation>ไม่รองรับผู้ให้บริการชำระออนไลน์นี้ กรุณาเลือกวิธีชำระเงินอื่น</translation>
    </message>
    <message id="payment.PageNotAvailable">
        <source>The payment page cannot be shown on this device. Scan the QR code or open the link in the browser.</source>
        <translation>เครื่องนี้แสดงหน้าชำระเงินไม่ได้ สแกนคิวอาร์โค้ดหรือเปิดลิงก์ในเบราว์เซอร์</translation>
    </message>
    <message id="payment.GatewayPage">
        <source>Payment page</source>
        <translation>หน้าชำระเงิน</translation>
    </message>
    <message id="payment.GatewayPaidPressPay">
        <source>The payment page reported the payment paid. Press Pay to save.</source>
        <translation>หน้าชำระเงินแจ้งว่าชำระแล้ว กดชำระเงินเพื่อบันทึก</translation>
    </message>
    <message id="payment.GatewayRunning">
        <source>Waiting for the online payment.</source>
        <translation>กำลังรอผลการชำระออนไลน์</translation>
    </message>
    <message id="payment.GatewayWaiting">
        <source>Waiting for the customer to pay…</source>
        <translation>กำลังรอลูกค้าชำระเงิน…</translation>
    </message>
    <message id="payment.OpenInBrowser">
        <source>Open in browser</source>
        <translation>เปิดในเบราว์เซอร์</translation>
    </message>
    <message id="payment.PaymentLink">
        <source>Payment link</source>
        <translation>ลิงก์ชำระเงิน</translation>
    </message>
    <message id="payment.ScanPaymentLink">
        <source>Scan to pay on a phone</source>
        <translation>สแกนเพื่อชำระผ่านมือถือ</translation>
    </message>
    <message id="payment.PageReportedFailedCheck">
        <source>The payment page reported the payment failed. Check with the customer before you press Pay.</source>
        <translation>หน้าชำระเงินแจ้งว่าการชำระไม่สำเร็จ โปรดตรวจสอบกับลูกค้าก่อนกดชำระเงิน</translation>
    </message>
    <message id="payment.PageClosedCheckThenPay">
        <source>Payment page closed. Once the customer has paid, press Pay to save.</source>
        <translation>ปิดหน้าชำระเงินแล้ว เมื่อลูกค้าชำระแล้ว กดชำระเงินเพื่อบันทึก</translation>
    </message>
    <message id="payment.PageReportsPaid">
        <source>The page reports the payment paid.</source>
        <translation>หน้าชำระเงินแจ้งว่าชำระแล้ว</translation>
    </message>
    <message id="payment.PageReportsFailed">
        <source>The page reports the payment failed.</source>
        <translation>หน้าชำระเงินแจ้งว่าการชำระไม่สำเร็จ</translation>
    </message>
</context>
</TS>
