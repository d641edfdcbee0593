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
    <message id="bill.BillPartlyStored">
        <source>The bill was not finished (%1): only part of it is on the shop service. %2 Its receipt prints once the bill is finished.</source>
        <translation>บิลยังไม่ครบ (%1): บนบริการของร้านมีเพียงบางส่วน %2 ใบเสร็จจะพิมพ์เมื่อบิลบันทึกครบ</translation>
    </message>
    <message id="bill.BillMayBeStored">
        <source>The bill may have been stored (%1): %2 The table's orders stay open until it is finished; press Pay to go on.</source>
        <translation>บิลอาจบันทึกแล้ว (%1): %2 ออร์เดอร์ของโต๊ะยังเปิดอยู่จนกว่าบิลจะบันทึกครบ กดชำระเงินเพื่อทำต่อ</translation>
    </message>
    <message id="bill.BillStoredNotEnded">
        <source>The bill is on the shop service, but receipt %1 is not printed yet: %2</source>
        <translation>บิลอยู่บนบริการของร้านแล้ว แต่ยังไม่ได้พิมพ์ใบเสร็จ %1: %2</translation>
    </message>
    <message id="bill.EndNotRecordedNext">
        <source>Free space on that disk and press Pay again, or open the table again: the receipt prints then, and nothing is stored twice.</source>
        <translation>ให้เพิ่มพื้นที่ว่างในดิสก์นั้นแล้วกดชำระเงินอีกครั้ง หรือเปิดโต๊ะอีกครั้ง ใบเสร็จจะพิมพ์ตอนนั้นโดยไม่บันทึกซ้ำ</translation>
    </message>
    <message id="bill.StoredTableClosed">
        <source>the table's orders closed</source>
        <translation>ปิดออร์เดอร์ของโต๊ะแล้ว</translation>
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
        <source>Receipt %1 of till %2, started at %3, is still being paid (unchanged for %4 min as seen here): its orders are not payable here until that till finishes it.</source>
        <translation>ใบเสร็จ %1 ของเครื่อง %2 เริ่มเมื่อ %3 ยังชำระไม่เสร็จ (เครื่องนี้เห็นไม่เปลี่ยนแปลงมา %4 นาที) ออร์เดอร์ในใบเสร็จนี้ยังชำระที่เครื่องนี้ไม่ได้จนกว่าเครื่องนั้นจะทำรายการเสร็จ</translation>
    </message>
    <message id="bill.ReceiptMayBeTakenOver">
        <source>That till has not finished it for a long time: you may take the receipt over.</source>
        <translation>เครื่องนั้นค้างไว้นานแล้ว สามารถรับช่วงใบเสร็จนี้ได้</translation>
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
    <message id="bill.ReceiptNotFound">
        <source>Receipt %1 is not among the table's receipts on the shop service yet. Nothing more was stored: press Pay again in a moment.</source>
        <translation>ยังไม่พบใบเสร็จ %1 ในรายการใบเสร็จของโต๊ะบนระบบร้าน ยังไม่ได้บันทึกอะไรเพิ่ม กรุณากดชำระอีกครั้งในอีกสักครู่</translation>
    </message>
    <message id="bill.TakeOverTitle">
        <source>Take over a receipt?</source>
        <translation>รับช่วงใบเสร็จ?</translation>
    </message>
    <message id="bill.TakenOverBy">
        <source>%1 (receipt %2)</source>
        <translation>%1 (ใบเสร็จ %2)</translation>
    </message>
    <message id="bill.TakenOverByAnother">
        <source>another till</source>
        <translation>เครื่องอื่น</translation>
    </message>
    <message id="bill.KeptReceiptCancelled">
        <source>Receipt %1 (table %2, %3) was taken over by %4 and cancelled while this till was finishing it: nothing more was written on it, and it is not a sale of this till.</source>
        <translation>ใบเสร็จ %1 (โต๊ะ %2, %3) ถูกรับช่วงโดย %4 และยกเลิกแล้วระหว่างที่เครื่องนี้กำลังบันทึก ไม่มีการบันทึกเพิ่มในใบเสร็จนี้ และไม่นับเป็นยอดขายของเครื่องนี้</translation>
    </message>
    <message id="bill.PaymentOnCancelled">
        <source>A payment of %1 was stored on it here and does not count: give that money back to the guests, or hand it to the till that now takes their payment.</source>
        <translation>มีการชำระ %1 บันทึกไว้ในใบเสร็จนี้ที่เครื่องนี้ ซึ่งไม่นับเป็นยอดรับ ให้คืนเงินนี้แก่ลูกค้า หรือส่งต่อให้เครื่องที่รับชำระแทน</translation>
    </message>
    <message id="bill.NothingChargedOnCancelled">
        <source>Nothing was stored as paid on it here. If you took the guests' money for it (%1), give it back: their orders are paid on the other till.</source>
        <translation>ไม่มีการชำระบันทึกไว้ในใบเสร็จนี้ที่เครื่องนี้ ถ้ารับเงินลูกค้าไว้แล้ว (%1) ให้คืนเงิน เพราะออร์เดอร์ชำระที่เครื่องอื่น</translation>
    </message>
    <message id="bill.StockBack">
        <source>The stock it took out was put back (%1).</source>
        <translation>คืนสต๊อกที่ตัดไปแล้ว (%1)</translation>
    </message>
    <message id="bill.StockBackKept">
        <source>The stock it took out (%1) is not back yet: it is put back when the receipt manager next opens.</source>
        <translation>ยังคืนสต๊อกที่ตัดไป (%1) ไม่ได้ จะคืนเมื่อเปิดหน้าจัดการใบเสร็จครั้งถัดไป</translation>
    </message>
    <message id="bill.ReceiptStateNotRead">
        <source>Whether receipt %1 still stands could not be read: nothing more was stored on it. Press Pay again when the shop service answers.</source>
        <translation>อ่านสถานะใบเสร็จ %1 ไม่ได้ จึงยังไม่บันทึกอะไรเพิ่ม กดชำระอีกครั้งเมื่อระบบร้านตอบกลับ</translation>
    </message>
    <message id="bill.NoPaymentStored">
        <source>no payment</source>
        <translation>ยังไม่มีการชำระ</translation>
    </message>
    <message id="bill.TakeOverAsk">
        <source>Till %2 started receipt %1 and has not finished it: this till has seen it unchanged for %3 min (orders %4). Stored on it: %5. The guests may already have paid at that till: check with that till or the guests first. Take it over? Receipt %1 will be cancelled, with what is stored on it, and its orders can be paid here.</source>
        <translation>เครื่อง %2 เริ่มใบเสร็จ %1 แต่ยังทำไม่เสร็จ เครื่องนี้เห็นไม่เปลี่ยนแปลงมา %3 นาที (ออร์เดอร์ %4) บันทึกไว้แล้ว: %5 ลูกค้าอาจชำระที่เครื่องนั้นแล้ว ให้สอบถามเครื่องนั้นหรือลูกค้าก่อน รับช่วงใบเสร็จนี้หรือไม่? ใบเสร็จ %1 และสิ่งที่บันทึกไว้จะถูกยกเลิก และชำระออร์เดอร์ที่เครื่องนี้ได้</translation>
    </message>
    <message id="bill.TakeOverNeedsRight">
        <source>Receipt %1 of till %2 may be taken over, but only by a user allowed to cancel receipts: ask one to sign in on this till.</source>
        <translation>ใบเสร็จ %1 ของเครื่อง %2 รับช่วงได้ แต่เฉพาะผู้ใช้ที่มีสิทธิ์ยกเลิกใบเสร็จ ให้ผู้ใช้ที่มีสิทธิ์เข้าระบบที่เครื่องนี้</translation>
    </message>
    <message id="bill.PaidWhileTakenOver">
        <source>Receipt %1 was taken over here, but till %2 stored a payment on it meanwhile (%3, seen at %4): the guests may already have paid there. Check with that till before taking their money again.</source>
        <translation>รับช่วงใบเสร็จ %1 ที่เครื่องนี้แล้ว แต่ระหว่างนั้นเครื่อง %2 บันทึกการชำระไว้ (%3 เห็นเมื่อ %4) ลูกค้าอาจชำระที่เครื่องนั้นแล้ว ให้สอบถามเครื่องนั้นก่อนรับเงินอีกครั้ง</translation>
    </message>
    <message id="bill.PaidOnCancelledReceipt">
        <source>Receipt %1 of till %2 was cancelled (taken over) with %3 paid on it (%4) for orders %5: the guests may already have paid at that till. Check with that till or the guests before taking their money again.</source>
        <translation>ใบเสร็จ %1 ของเครื่อง %2 ถูกยกเลิก (รับช่วงต่อ) โดยมียอดชำระ %3 อยู่ในใบเสร็จนั้น (%4) สำหรับออร์เดอร์ %5 ลูกค้าอาจชำระที่เครื่องนั้นแล้ว โปรดสอบถามเครื่องนั้นหรือลูกค้าก่อนรับเงินอีกครั้ง</translation>
    </message>
    <message id="bill.PaymentsAfterTakeOverUnread">
        <source>Receipt %1 was taken over here, but whether till %2 stored a payment on it meanwhile could not be read: check with that till before taking the guests' money.</source>
        <translation>รับช่วงใบเสร็จ %1 ที่เครื่องนี้แล้ว แต่อ่านไม่ได้ว่าเครื่อง %2 บันทึกการชำระไว้ระหว่างนั้นหรือไม่ ให้สอบถามเครื่องนั้นก่อนรับเงินลูกค้า</translation>
    </message>
    <message id="bill.Notes">
        <source>Notes on this bill</source>
        <translation>หมายเหตุของบิลนี้</translation>
    </message>
    <message id="bill.PayAgainTitle">
        <source>Paid at another till?</source>
        <translation>ชำระที่เครื่องอื่นแล้ว?</translation>
    </message>
    <message id="bill.PayAgainQuestion">
        <source>Take the guests' money again here?</source>
        <translation>รับเงินจากลูกค้าอีกครั้งที่เครื่องนี้หรือไม่?</translation>
    </message>
    <message id="bill.FinishStoppedQuestion">
        <source>Receipt %1 of till %2 is paid (%4) but that till stopped before writing its lines and stock out: orders %3 stay open. Check with that till first. Finish it here? Its lines are written from the orders, its stock taken out and the table closed; nothing is charged again.</source>
        <translation>ใบเสร็จ %1 ของเครื่อง %2 ชำระแล้ว (%4) แต่เครื่องนั้นหยุดก่อนบันทึกรายการและตัดสต๊อก ออร์เดอร์ %3 ยังเปิดอยู่ ให้สอบถามเครื่องนั้นก่อน ทำให้เสร็จที่เครื่องนี้หรือไม่? จะบันทึกรายการจากออร์เดอร์ ตัดสต๊อก และปิดโต๊ะ โดยไม่เก็บเงินซ้ำ</translation>
    </message>
    <message id="bill.PaidWithoutLines">
        <source>Receipt %1 of till %2 is paid, but its lines and stock were never written (that till stopped): orders %3 stay open until it is finished.</source>
        <translation>ใบเสร็จ %1 ของเครื่อง %2 ชำระแล้ว แต่ยังไม่ได้บันทึกรายการและตัดสต๊อก (เครื่องนั้นหยุดทำงาน) ออร์เดอร์ %3 จะยังเปิดอยู่จนกว่าจะทำให้เสร็จ</translation>
    </message>
    <message id="bill.ReceiptMayBeFinished">
        <source>That till has not come back for a long time: you may finish it here.</source>
        <translation>เครื่องนั้นไม่กลับมานานแล้ว ทำให้เสร็จที่เครื่องนี้ได้</translation>
    </message>
    <message id="bill.FinishNeedsRight">
        <source>It may be finished here, but only by a user allowed to cancel receipts: ask one to sign in on this till.</source>
        <translation>ทำให้เสร็จที่เครื่องนี้ได้ แต่เฉพาะผู้ใช้ที่มีสิทธิ์ยกเลิกใบเสร็จ ให้ผู้ใช้ที่มีสิทธิ์เข้าระบบที่เครื่องนี้</translation>
    </message>
    <message id="bill.FinishedElsewhere">
        <source>Receipt %1 was finished on another till while this one was away (its lines, stock and the table): nothing more was written here.</source>
        <translation>ใบเสร็จ %1 ถูกทำให้เสร็จที่เครื่องอื่นระหว่างที่เครื่องนี้หยุด (รายการ สต๊อก และโต๊ะ) เครื่องนี้ไม่ได้บันทึกอะไรเพิ่ม</translation>
    </message>
    <message id="bill.StoppedFinished">
        <source>Receipt %1 of till %2 was finished here: its lines written, its stock taken out and the table closed.</source>
        <translation>ทำใบเสร็จ %1 ของเครื่อง %2 ให้เสร็จที่เครื่องนี้แล้ว บันทึกรายการ ตัดสต๊อก และปิดโต๊ะแล้ว</translation>
    </message>
    <message id="bill.CustomersNotCounted">
        <source>The bill was not paid: the table's customers could not be counted. %1</source>
        <translation>ยังไม่ได้ชำระบิล: นับจำนวนลูกค้าของโต๊ะไม่ได้ %1</translation>
    </message>
    <message id="bill.FinishHeldByTill">
        <source>Receipt %1 is being finished by %2 right now (its lines and stock): nothing of it was written here. Open the table again in a moment to see it finished.</source>
        <translation>ใบเสร็จ %1 กำลังถูกทำให้เสร็จที่ %2 อยู่ขณะนี้ (รายการและสต๊อก) เครื่องนี้ไม่ได้บันทึกอะไรของใบเสร็จนี้ เปิดโต๊ะอีกครั้งในอีกสักครู่เพื่อดูว่าเสร็จแล้ว</translation>
    </message>
    <message id="bill.FinishTakenOverSent">
        <source>Receipt %1 was finished on another till while this one was away: nothing more was written here. A line or stock document this till sent without an answer may be stored twice: check the receipt's lines and the stock card.</source>
        <translation>ใบเสร็จ %1 ถูกทำให้เสร็จที่เครื่องอื่นระหว่างที่เครื่องนี้หยุด เครื่องนี้ไม่ได้บันทึกอะไรเพิ่ม รายการหรือเอกสารสต๊อกที่เครื่องนี้ส่งไปแต่ไม่ได้รับคำตอบอาจถูกบันทึกซ้ำ ตรวจสอบรายการของใบเสร็จและบัตรสต๊อก</translation>
    </message>
    <message id="bill.FinishOfOtherCancelled">
        <source>Receipt %1 (table %2, %3), which this till was finishing for the till that stopped, was cancelled meanwhile: nothing more was written on it here. This till took no money for it.</source>
        <translation>ใบเสร็จ %1 (โต๊ะ %2, %3) ที่เครื่องนี้กำลังทำให้เสร็จแทนเครื่องที่หยุดไป ถูกยกเลิกระหว่างนั้น เครื่องนี้ไม่ได้บันทึกอะไรเพิ่มลงในใบเสร็จนั้น และเครื่องนี้ไม่ได้รับเงินสำหรับใบเสร็จนี้</translation>
    </message>
    <message id="bill.FinishLinesOnCancelled">
        <source>The lines written here before the cancel stay on the cancelled receipt and count in no sale.</source>
        <translation>รายการที่เครื่องนี้บันทึกไว้ก่อนการยกเลิกยังอยู่ในใบเสร็จที่ถูกยกเลิก และไม่นับเป็นยอดขาย</translation>
    </message>
    <message id="bill.PaymentInDoubtOnCancelled">
        <source>Whether a payment of %1 sent from here reached it could not be read: check the receipt's payments before giving money back.</source>
        <translation>อ่านไม่ได้ว่าการชำระเงิน %1 ที่ส่งจากเครื่องนี้ถูกบันทึกในใบเสร็จหรือไม่ ตรวจสอบการชำระเงินของใบเสร็จก่อนคืนเงิน</translation>
    </message>
    <message id="bill.OwnBillFirst">
        <source>This till's own bill of the table (receipt %1) is not finished yet: press Pay or open the table again to finish it first, then receipt %2 can be finished.</source>
        <translation>บิลของโต๊ะนี้ที่เครื่องนี้เอง (ใบเสร็จ %1) ยังไม่เสร็จ กดชำระเงินหรือเปิดโต๊ะอีกครั้งเพื่อทำให้เสร็จก่อน แล้วจึงทำใบเสร็จ %2 ให้เสร็จได้</translation>
    </message>
    <message id="bill.KeptReceiptCancelledByManager">
        <source>Receipt %1 (table %2, %3) was cancelled by a manager (in the receipt manager) while this till was finishing it: nothing more was written on it, and it is not a sale of this till.</source>
        <translation>ใบเสร็จ %1 (โต๊ะ %2, %3) ถูกผู้จัดการยกเลิก (ในหน้าจัดการใบเสร็จ) ระหว่างที่เครื่องนี้กำลังบันทึก ไม่มีการบันทึกเพิ่มในใบเสร็จนี้ และไม่นับเป็นยอดขายของเครื่องนี้</translation>
    </message>
    <message id="bill.OrdersPaidOn">
        <source>Its orders are paid now on %1.</source>
        <translation>ตอนนี้ออร์เดอร์ของใบเสร็จนี้ชำระแล้วที่ %1</translation>
    </message>
    <message id="bill.KeptReceiptCancelledElsewhere">
        <source>Receipt %1 (table %2, %3) was cancelled while this till was finishing it, by a manager or by a till that took it over: nothing more was written on it, and it is not a sale of this till.</source>
        <translation>ใบเสร็จ %1 (โต๊ะ %2, %3) ถูกยกเลิกระหว่างที่เครื่องนี้กำลังบันทึก โดยผู้จัดการหรือโดยเครื่องที่รับช่วงไป ไม่มีการบันทึกเพิ่มในใบเสร็จนี้ และไม่นับเป็นยอดขายของเครื่องนี้</translation>
    </message>
    <message id="bill.NothingChargedNotCovered">
        <source>Nothing was stored as paid on it here, and no other receipt pays its orders yet. If you took the guests' money for it (%1), check with the manager and the other tills before giving it back or taking it again.</source>
        <translation>ไม่มีการชำระบันทึกไว้ในใบเสร็จนี้ที่เครื่องนี้ และยังไม่มีใบเสร็จอื่นชำระออร์เดอร์เหล่านี้ ถ้ารับเงินลูกค้าไว้แล้ว (%1) ให้ตรวจสอบกับผู้จัดการและเครื่องอื่นก่อนคืนเงินหรือรับเงินอีกครั้ง</translation>
    </message>
</context>
</TS>
