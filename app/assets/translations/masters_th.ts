<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="th_TH">
<context>
    <name></name>
    <message id="app.Coupon">
        <source>คูปอง</source>
        <translation>คูปอง</translation>
    </message>
    <message id="app.Department">
        <source>แผนก</source>
        <translation>แผนก</translation>
    </message>
    <message id="app.DiscountAmount">
        <source>จำนวนเงินส่วนลด</source>
        <translation>จำนวนเงินส่วนลด</translation>
    </message>
    <message id="error.FoundDuplicateData">
        <source>มีชื่อนี้อยู่ในรายการแล้ว</source>
        <translation>มีชื่อนี้อยู่ในรายการแล้ว</translation>
    </message>
    <message id="error.UnableSaveData">
        <source>ไม่สามารถบันทึกข้อมูลได้</source>
        <translation>ไม่สามารถบันทึกข้อมูลได้</translation>
    </message>
    <message id="masters.ListNotRead">
        <source>อ่านรายการจากบริการร้านค้าไม่ได้ กดรีเฟรชเพื่อลองอีกครั้ง</source>
        <translation>อ่านรายการจากบริการร้านค้าไม่ได้ กดรีเฟรชเพื่อลองอีกครั้ง</translation>
    </message>
    <message id="masters.OrderNotSaved">
        <source>ไม่ได้บันทึกลำดับใหม่ รายการแสดงลำดับที่ร้านมีอยู่</source>
        <translation>ไม่ได้บันทึกลำดับใหม่ รายการแสดงลำดับที่ร้านมีอยู่</translation>
    </message>
    <message id="menu.department">
        <source>แผนก</source>
        <translation>แผนก</translation>
    </message>
    <message id="msg.AmountMustMoreThanZero">
        <source>จำนวนเงินต้องมากกว่าศูนย์</source>
        <translation>จำนวนเงินต้องมากกว่าศูนย์</translation>
    </message>
    <message id="msg.PleaseInput">
        <source>กรุณาป้อน%1</source>
        <translation>กรุณาป้อน%1</translation>
    </message>
</context>
</TS>
