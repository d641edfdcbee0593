<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="th_TH">
<context>
    <name></name>
    <message id="app.DoYouWantCreatePosID">
        <source>This till has no POS number yet. Create one now?</source>
        <translation>เครื่องนี้ยังไม่มีหมายเลข POS ต้องการสร้างตอนนี้หรือไม่</translation>
    </message>
    <message id="app.MoreThan1Customer">
        <source>The table's orders have more than one customer. Set one customer for the table first.</source>
        <translation>ออร์เดอร์ของโต๊ะนี้มีลูกค้ามากกว่าหนึ่งราย กรุณาเลือกลูกค้าให้โต๊ะเพียงรายเดียวก่อน</translation>
    </message>
    <message id="app.ReceiptPreview">
        <source>Bill preview</source>
        <translation>ตรวจสอบบิล</translation>
    </message>
    <message id="app.ReceiveAmount">
        <source>Received</source>
        <translation>รับเงิน</translation>
    </message>
    <message id="bill.BillNotLoaded">
        <source>The bill could not be read: %1 Close it and open the table again.</source>
        <translation>อ่านบิลไม่สำเร็จ: %1 กรุณาปิดแล้วเปิดโต๊ะอีกครั้ง</translation>
    </message>
    <message id="bill.BillNotSaved">
        <source>The bill was not saved (%1): %2 The table's orders stay open; press Pay to try again.</source>
        <translation>ยังไม่ได้บันทึกบิล (%1): %2 ออร์เดอร์ของโต๊ะยังเปิดอยู่ กดชำระเงินเพื่อลองอีกครั้ง</translation>
    </message>
    <message id="bill.CheckListNotSaved">
        <source>The check list was not saved: %1</source>
        <translation>ยังไม่ได้บันทึกใบตรวจสอบรายการ: %1</translation>
    </message>
    <message id="bill.Lines">
        <source>Bill lines</source>
        <translation>รายการในบิล</translation>
    </message>
    <message id="bill.NumbersUnreadable">
        <source>a quantity or price is not a number.</source>
        <translation>มีจำนวนหรือราคาที่ไม่ใช่ตัวเลข</translation>
    </message>
    <message id="bill.StepTable">
        <source>closing the table's orders</source>
        <translation>ปิดออร์เดอร์ของโต๊ะ</translation>
    </message>
    <message id="bill.BillChanged">
        <source>The table's orders changed while the bill was open. The bill was read again: check it and press Pay again.</source>
        <translation>ออร์เดอร์ของโต๊ะเปลี่ยนไประหว่างที่เปิดบิลอยู่ ระบบอ่านบิลใหม่แล้ว กรุณาตรวจสอบแล้วกดชำระเงินอีกครั้ง</translation>
    </message>
    <message id="bill.TableHasOtherOrders">
        <source>Receipt %1 is stored. The table also holds order %2, which is not on that bill, so the table stays open until it is paid: that order is now the table's bill. Pay it from the table's bill preview and the table closes.</source>
        <translation>บันทึกใบเสร็จ %1 แล้ว แต่โต๊ะนี้ยังมีออร์เดอร์ %2 ที่ไม่อยู่ในบิลนั้น โต๊ะจึงยังเปิดอยู่จนกว่าจะชำระออร์เดอร์นั้น ซึ่งตอนนี้คือบิลของโต๊ะ ชำระได้จากหน้าตรวจสอบบิลของโต๊ะนี้ แล้วโต๊ะจะถูกปิด</translation>
    </message>
    <message id="bill.BillFinished">
        <source>The bill of this table left unfinished was finished: receipt %1.</source>
        <translation>บิลของโต๊ะนี้ที่บันทึกค้างไว้ บันทึกจนครบแล้ว: ใบเสร็จ %1</translation>
    </message>
    <message id="bill.BillFinishedTitle">
        <source>Bill finished</source>
        <translation>บิลบันทึกครบแล้ว</translation>
    </message>
    <message id="bill.Reprint">
        <source>Print the receipt again</source>
        <translation>พิมพ์ใบเสร็จอีกครั้ง</translation>
    </message>
    <message id="bill.TableClosesWithNextBill">
        <source>Receipt %1 of this table is paid; its orders stay open until order %2, which is not on it, is paid. The bill shown is that order: paying it closes the table.</source>
        <translation>ใบเสร็จ %1 ของโต๊ะนี้ชำระแล้ว ออร์เดอร์ของใบเสร็จนั้นจะเปิดอยู่จนกว่าออร์เดอร์ %2 ที่ไม่อยู่ในบิลนั้นจะถูกชำระ บิลที่แสดงคือออร์เดอร์นั้น เมื่อชำระแล้วโต๊ะจะถูกปิด</translation>
    </message>
    <message id="bill.TableClosedForPaidBills">
        <source>The orders of paid receipt %1 were closed: nothing unpaid is left on the table.</source>
        <translation>ปิดออร์เดอร์ของใบเสร็จ %1 ที่ชำระแล้ว ไม่มีรายการค้างชำระบนโต๊ะนี้แล้ว</translation>
    </message>
    <message id="bill.PaidElsewhere">
        <source>This table's orders are already paid on receipt %1 (till %2). Nothing was charged here: do not take payment again.</source>
        <translation>ออร์เดอร์ของโต๊ะนี้ชำระแล้วในใบเสร็จ %1 (เครื่อง %2) เครื่องนี้ไม่ได้เก็บเงิน ไม่ต้องรับชำระซ้ำ</translation>
    </message>
    <message id="bill.PaidSameMoment">
        <source>Till %2 stored receipt %1 for this table at the same moment. Both receipts were taken back and nothing was charged: pay the table again.</source>
        <translation>เครื่อง %2 บันทึกใบเสร็จ %1 ของโต๊ะนี้ในเวลาเดียวกัน ใบเสร็จทั้งสองถูกยกเลิกและยังไม่ได้เก็บเงิน กรุณาชำระโต๊ะนี้ใหม่</translation>
    </message>
    <message id="bill.OrdersPaidElsewhere">
        <source>Order %1 is paid on receipt %2 and closes with the table; it is not on this bill.</source>
        <translation>ออร์เดอร์ %1 ชำระแล้วในใบเสร็จ %2 และจะปิดพร้อมโต๊ะ จึงไม่อยู่ในบิลนี้</translation>
    </message>
    <message id="bill.OrderKeptMoving">
        <source>The paid order %1 was moved to another table while the table was being closed. Open this table's bill again to close it.</source>
        <translation>ออร์เดอร์ %1 ที่ชำระแล้วถูกย้ายไปโต๊ะอื่นระหว่างปิดโต๊ะ กรุณาเปิดบิลของโต๊ะนี้อีกครั้งเพื่อปิดออร์เดอร์</translation>
    </message>
    <message id="bill.ReceiptInProgress">
        <source>Receipt %1 of till %2, started at %3 (%4 min ago), is still being paid: its orders are not payable here until that till finishes it.</source>
        <translation>ใบเสร็จ %1 ของเครื่อง %2 เริ่มเมื่อ %3 (%4 นาทีที่แล้ว) ยังชำระไม่เสร็จ ออร์เดอร์ในใบเสร็จนี้ยังชำระที่เครื่องนี้ไม่ได้จนกว่าเครื่องนั้นจะทำรายการเสร็จ</translation>
    </message>
    <message id="bill.ReceiptMayBeTakenOver">
        <source>That till has not finished it for a long time: you may take the receipt over.</source>
        <translation>เครื่องนั้นค้างไว้นานแล้ว สามารถรับช่วงใบเสร็จนี้ได้</translation>
    </message>
    <message id="bill.TakeOverQuestion">
        <source>Till %2 started receipt %1 %3 minutes ago and has not finished it (orders %4). Take it over? Receipt %1 will be cancelled and its orders can be paid here.</source>
        <translation>เครื่อง %2 เริ่มใบเสร็จ %1 เมื่อ %3 นาทีที่แล้วแต่ยังไม่เสร็จ (ออร์เดอร์ %4) ต้องการรับช่วงหรือไม่ ใบเสร็จ %1 จะถูกยกเลิก และชำระออร์เดอร์เหล่านี้ที่เครื่องนี้ได้</translation>
    </message>
    <message id="bill.TakeOverNotNeeded">
        <source>Receipt %1 is no longer waiting: it was finished or cancelled meanwhile. The bill shows the table as it stands now.</source>
        <translation>ใบเสร็จ %1 ไม่ได้ค้างอยู่แล้ว ถูกทำรายการเสร็จหรือยกเลิกไปแล้ว บิลแสดงโต๊ะตามสถานะปัจจุบัน</translation>
    </message>
    <message id="bill.TakenOver">
        <source>Receipt %1 of till %2 was cancelled: its orders can be paid here now.</source>
        <translation>ยกเลิกใบเสร็จ %1 ของเครื่อง %2 แล้ว ชำระออร์เดอร์เหล่านี้ที่เครื่องนี้ได้</translation>
    </message>
    <message id="bill.TakeOverFailed">
        <source>Receipt %1 could not be cancelled: it still holds its orders. Try again.</source>
        <translation>ยกเลิกใบเสร็จ %1 ไม่สำเร็จ ออร์เดอร์ยังค้างอยู่ในใบเสร็จนั้น กรุณาลองใหม่</translation>
    </message>
    <message id="bill.ReceiptCancelledElsewhere">
        <source>Receipt %1 was cancelled on another till before it was finished: nothing more was stored on it, and no money counts as taken on it.</source>
        <translation>ใบเสร็จ %1 ถูกยกเลิกที่เครื่องอื่นก่อนทำรายการเสร็จ เครื่องนี้ไม่ได้บันทึกอะไรเพิ่มในใบเสร็จนั้น และไม่นับเป็นเงินที่รับแล้ว</translation>
    </message>
    <message id="bill.ReceiptNotFound">
        <source>Receipt %1 is not among the table's receipts on the shop service yet. Nothing more was stored: press Pay again in a moment.</source>
        <translation>ยังไม่พบใบเสร็จ %1 ในรายการใบเสร็จของโต๊ะบนระบบร้าน ยังไม่ได้บันทึกอะไรเพิ่ม กรุณากดชำระอีกครั้งในอีกสักครู่</translation>
    </message>
    <message id="bill.TakeOverTitle">
        <source>Take over a receipt?</source>
        <translation>รับช่วงใบเสร็จ?</translation>
    </message>
    <message id="bill.CustomersNotCounted">
        <source>The bill was not paid: the table's customers could not be counted. %1</source>
        <translation>ยังไม่ได้ชำระบิล: นับจำนวนลูกค้าของโต๊ะไม่ได้ %1</translation>
    </message>
</context>
</TS>
