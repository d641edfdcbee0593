<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="th_TH">
<context>
    <name></name>
    <message id="app.Receipt">
        <source>Receipt</source>
        <translation>ใบเสร็จรับเงิน</translation>
    </message>
    <message id="app.OrderNo">
        <source>Order No.</source>
        <translation>เลขที่ออร์เดอร์</translation>
    </message>
    <message id="app.ScanToPay">
        <source>Scan to pay</source>
        <translation>สแกนเพื่อชำระเงิน</translation>
    </message>
    <message id="app.NotPrint">
        <source>Not printed</source>
        <translation>ไม่ได้พิมพ์</translation>
    </message>
    <message id="app.PrintReceipt">
        <source>Print receipt</source>
        <translation>พิมพ์ใบเสร็จ</translation>
    </message>
    <message id="app.DoYouWantPrintReceipt">
        <source>Do you want to print the receipt?</source>
        <translation>ต้องการพิมพ์ใบเสร็จหรือไม่</translation>
    </message>
    <message id="printing.PrinterNotReachable">
        <source>%1 was not printed: %2 cannot be reached. Check that it is switched on and connected to the network.</source>
        <translation>%1 ไม่ได้พิมพ์: ติดต่อ %2 ไม่ได้ กรุณาตรวจสอบว่าเปิดเครื่องและต่อเครือข่ายอยู่</translation>
    </message>
    <message id="printing.PrinterConnectionLost">
        <source>%1 may be incomplete: look at the printer before printing it again (%2 stopped answering while printing).</source>
        <translation>%1 อาจพิมพ์ไม่ครบ กรุณาดูที่เครื่องพิมพ์ก่อนสั่งพิมพ์อีกครั้ง (%2 หยุดตอบสนองระหว่างพิมพ์)</translation>
    </message>
    <message id="printing.SentNotConfirmed">
        <source>%1 was sent whole to %2, but the printer did not confirm it was printed. Look at the printer before printing again.</source>
        <translation>%1 ส่งไปที่ %2 ครบแล้ว แต่เครื่องพิมพ์ไม่ได้ยืนยันว่าพิมพ์ออกมาแล้ว กรุณาดูที่เครื่องพิมพ์ก่อนสั่งพิมพ์อีกครั้ง</translation>
    </message>
    <message id="printing.NumbersUnreadable">
        <source>Receipt %1 was printed to its end, but these values are not numbers and were printed as stored: %2</source>
        <translation>พิมพ์ใบเสร็จ %1 จนจบแล้ว แต่ค่าต่อไปนี้ไม่ใช่ตัวเลขและพิมพ์ตามที่บันทึกไว้: %2</translation>
    </message>
    <message id="printing.DocumentDataInvalid">
        <source>Printing of %1 stopped: the document holds a value that is not a valid number.</source>
        <translation>หยุดพิมพ์ %1 เนื่องจากเอกสารมีค่าที่ไม่ใช่ตัวเลขที่ถูกต้อง</translation>
    </message>
    <message id="printing.NoPrintLayout">
        <source>There is no print layout for %1.</source>
        <translation>ไม่มีรูปแบบการพิมพ์สำหรับ %1</translation>
    </message>
    <message id="printing.DocumentNotFound">
        <source>Document %1 was not found on the server.</source>
        <translation>ไม่พบเอกสาร %1 บนเซิร์ฟเวอร์</translation>
    </message>
    <message id="printing.NoPrintJobs">
        <source>Printing is not available on this terminal.</source>
        <translation>ระบบพิมพ์ไม่พร้อมใช้งานบนเครื่องนี้</translation>
    </message>
    <message id="printing.ServiceUnavailable">
        <source>The print data could not be read from the server.</source>
        <translation>อ่านข้อมูลสำหรับพิมพ์จากเซิร์ฟเวอร์ไม่ได้</translation>
    </message>
    <message id="printing.CheckListNotOnBluetooth">
        <source>A check list cannot be printed on a Bluetooth printer.</source>
        <translation>ไม่สามารถพิมพ์ใบตรวจสอบรายการกับเครื่องพิมพ์บลูทูธได้</translation>
    </message>
    <message id="printing.BluetoothNotAvailable">
        <source>Bluetooth printing is not available on this terminal. Choose a network printer instead.</source>
        <translation>เครื่องนี้พิมพ์ผ่านบลูทูธไม่ได้ เลือกเครื่องพิมพ์เครือข่ายแทน</translation>
    </message>
    <message id="printing.NoKitchenLines">
        <source>The order has no items for %1.</source>
        <translation>ออร์เดอร์นี้ไม่มีรายการของ %1</translation>
    </message>
    <message id="printing.PrinterNamed">
        <source>printer %1</source>
        <translation>เครื่องพิมพ์ %1</translation>
    </message>
    <message id="printing.DocReceipt">
        <source>Receipt %1</source>
        <translation>ใบเสร็จ %1</translation>
    </message>
    <message id="printing.ReceiptNotRecorded">
        <source>%1 was not printed: this till's own disk refused to record it. Free space on that disk and print it again.</source>
        <translation>%1 ยังไม่ได้พิมพ์ เพราะดิสก์ของเครื่องนี้ไม่รับการบันทึก ให้เพิ่มพื้นที่ว่างในดิสก์นั้นแล้วพิมพ์อีกครั้ง</translation>
    </message>
    <message id="printing.DocCheckList">
        <source>Check list %1</source>
        <translation>ใบตรวจสอบรายการ %1</translation>
    </message>
    <message id="printing.DocTicket">
        <source>The %2 ticket of order %1</source>
        <translation>ใบสั่ง %2 ของออร์เดอร์ %1</translation>
    </message>
    <message id="printing.Printing">
        <source>%1 is being printed on %2.</source>
        <translation>กำลังพิมพ์ %1 ที่ %2</translation>
    </message>
    <message id="printing.Printed">
        <source>%1 printed on %2.</source>
        <translation>พิมพ์ %1 ที่ %2 แล้ว</translation>
    </message>
    <message id="printing.PrinterStopped">
        <source>%1 was not printed in full: %2 says %3. Put it right, look at what came out, then print again.</source>
        <translation>%1 พิมพ์ไม่ครบ: %2 แจ้งว่า %3 กรุณาแก้ไข ดูสิ่งที่พิมพ์ออกมา แล้วสั่งพิมพ์อีกครั้ง</translation>
    </message>
    <message id="printing.PrinterSays">
        <source>The printer says: %1.</source>
        <translation>เครื่องพิมพ์แจ้งว่า: %1</translation>
    </message>
    <message id="printing.CausePaperOut">
        <source>paper out</source>
        <translation>กระดาษหมด</translation>
    </message>
    <message id="printing.CausePaperNearEnd">
        <source>paper nearly out</source>
        <translation>กระดาษใกล้หมด</translation>
    </message>
    <message id="printing.CauseCoverOpen">
        <source>cover open</source>
        <translation>ฝาเครื่องเปิดอยู่</translation>
    </message>
    <message id="printing.CauseError">
        <source>printer error</source>
        <translation>เครื่องพิมพ์ขัดข้อง</translation>
    </message>
    <message id="printing.CauseOffline">
        <source>offline</source>
        <translation>เครื่องพิมพ์ออฟไลน์</translation>
    </message>
    <message id="printing.ItsPrinter">
        <source>its printer</source>
        <translation>เครื่องพิมพ์ของแผนก</translation>
    </message>
    <message id="printing.QueueInDoubt">
        <source>%1 was being sent to %2 when the till stopped: it may be on the paper or not. Look at the printer, then print it again only if it is not there.</source>
        <translation>%1 กำลังส่งไปยัง %2 ตอนที่เครื่องหยุดทำงาน อาจพิมพ์ออกมาแล้วหรือยังไม่ได้พิมพ์ กรุณาตรวจดูที่เครื่องพิมพ์ แล้วพิมพ์ใหม่เฉพาะเมื่อยังไม่มีใบนี้</translation>
    </message>
    <message id="printing.QueueOld">
        <source>%1 was left unprinted when the till stopped, at %2: it is not printed on its own this long after. Print it again if it is still wanted.</source>
        <translation>%1 ค้างอยู่โดยยังไม่ได้พิมพ์ตอนที่เครื่องหยุดทำงาน เมื่อ %2 ผ่านมานานแล้วจึงไม่พิมพ์เอง กดพิมพ์อีกครั้งหากยังต้องการใบนี้</translation>
    </message>
    <message id="printing.QueueOtherShop">
        <source>%1 was made for another shop (%2): it is not printed for this one. Sign in to that shop to print it, or dismiss it.</source>
        <translation>%1 เป็นของร้านอื่น ( %2 ) จึงไม่พิมพ์ที่ร้านนี้ เข้าสู่ระบบร้านนั้นเพื่อพิมพ์ หรือปิดข้อความนี้</translation>
    </message>
    <message id="printing.QueuePrintedAtStart">
        <source>Printed now, left unprinted when the till stopped: %1.</source>
        <translation>พิมพ์แล้วตอนนี้ (ค้างไว้ตอนที่เครื่องหยุดทำงาน): %1</translation>
    </message>
    <message id="printing.NoticeArea">
        <source>Printouts and notices of this till</source>
        <translation>การพิมพ์และข้อความของเครื่องนี้</translation>
    </message>
    <message id="printing.PrintAgain">
        <source>Print again</source>
        <translation>พิมพ์อีกครั้ง</translation>
    </message>
    <message id="printing.DismissNotice">
        <source>Dismiss</source>
        <translation>ปิดข้อความ</translation>
    </message>
    <message id="printing.QuitSaves">
        <source>Saves still being written: %1</source>
        <translation>รายการที่กำลังบันทึก: %1</translation>
    </message>
    <message id="printing.QuitWaiting">
        <source>Closing once these are finished (at most 10 seconds):</source>
        <translation>จะปิดโปรแกรมเมื่อรายการเหล่านี้เสร็จ (ไม่เกิน 10 วินาที):</translation>
    </message>
    <message id="printing.SentToSilentPrinter">
        <source>%1 sent to %2 (a printer that does not confirm what it prints).</source>
        <translation>ส่ง %1 ไปที่ %2 แล้ว (เครื่องพิมพ์นี้ไม่แจ้งกลับว่าพิมพ์แล้ว)</translation>
    </message>
    <message id="printing.PrinterBusy">
        <source>%1 was not printed: %2 is busy (another till is printing on it) and was still busy after %3 s. Print it again in a moment.</source>
        <translation>%1 ไม่ได้พิมพ์: %2 กำลังพิมพ์งานอื่นอยู่ (อาจเป็นของเครื่องขายอื่น) และยังไม่ว่างหลังรอ %3 วินาที กรุณาสั่งพิมพ์อีกครั้งในอีกสักครู่</translation>
    </message>
    <message id="printing.PrinterBusyWaiting">
        <source>%1 waits its turn: %2 is busy (another till is printing on it).</source>
        <translation>%2 กำลังพิมพ์งานอื่นอยู่ (อาจเป็นของเครื่องขายอื่น): %1 รอคิวพิมพ์</translation>
    </message>
    <message id="printing.PrinterNeverConfirms">
        <source>Check the printouts of %1: it does not confirm what it prints. Its documents are sent without waiting for an answer.</source>
        <translation>%1 ไม่แจ้งกลับว่าพิมพ์แล้ว กรุณาตรวจดูสิ่งที่พิมพ์ออกมา เอกสารที่ส่งไปเครื่องนี้จะไม่รอการยืนยัน</translation>
    </message>
    <message id="printing.FailedOnPrinter">
        <source>%3 In all, %2 printouts did not print on %1.</source>
        <translation>%3 รวมที่ %1 พิมพ์ไม่สำเร็จ %2 ใบ</translation>
    </message>
    <message id="printing.HiddenTicketNotPrinted">
        <source>%1 kitchen ticket did not print</source>
        <translation>ใบสั่งครัวไม่ได้พิมพ์ %1 ใบ</translation>
    </message>
    <message id="printing.HiddenTicketsNotPrinted">
        <source>%1 kitchen tickets did not print</source>
        <translation>ใบสั่งครัวไม่ได้พิมพ์ %1 ใบ</translation>
    </message>
    <message id="printing.HiddenReceiptNotPrinted">
        <source>%1 receipt did not print</source>
        <translation>ใบเสร็จไม่ได้พิมพ์ %1 ใบ</translation>
    </message>
    <message id="printing.HiddenReceiptsNotPrinted">
        <source>%1 receipts did not print</source>
        <translation>ใบเสร็จไม่ได้พิมพ์ %1 ใบ</translation>
    </message>
    <message id="printing.HiddenTicketInDoubt">
        <source>%1 kitchen ticket may be incomplete</source>
        <translation>ใบสั่งครัวอาจพิมพ์ไม่ครบ %1 ใบ</translation>
    </message>
    <message id="printing.HiddenTicketsInDoubt">
        <source>%1 kitchen tickets may be incomplete</source>
        <translation>ใบสั่งครัวอาจพิมพ์ไม่ครบ %1 ใบ</translation>
    </message>
    <message id="printing.HiddenReceiptInDoubt">
        <source>%1 receipt may be incomplete</source>
        <translation>ใบเสร็จอาจพิมพ์ไม่ครบ %1 ใบ</translation>
    </message>
    <message id="printing.HiddenReceiptsInDoubt">
        <source>%1 receipts may be incomplete</source>
        <translation>ใบเสร็จอาจพิมพ์ไม่ครบ %1 ใบ</translation>
    </message>
    <message id="printing.HiddenTicketNotConfirmed">
        <source>%1 kitchen ticket not confirmed</source>
        <translation>ใบสั่งครัวที่เครื่องพิมพ์ไม่ยืนยัน %1 ใบ</translation>
    </message>
    <message id="printing.HiddenTicketsNotConfirmed">
        <source>%1 kitchen tickets not confirmed</source>
        <translation>ใบสั่งครัวที่เครื่องพิมพ์ไม่ยืนยัน %1 ใบ</translation>
    </message>
    <message id="printing.HiddenReceiptNotConfirmed">
        <source>%1 receipt not confirmed</source>
        <translation>ใบเสร็จที่เครื่องพิมพ์ไม่ยืนยัน %1 ใบ</translation>
    </message>
    <message id="printing.HiddenReceiptsNotConfirmed">
        <source>%1 receipts not confirmed</source>
        <translation>ใบเสร็จที่เครื่องพิมพ์ไม่ยืนยัน %1 ใบ</translation>
    </message>
    <message id="printing.HiddenNote">
        <source>%1 more note</source>
        <translation>ข้อความอื่นอีก %1 ข้อความ</translation>
    </message>
    <message id="printing.HiddenNotes">
        <source>%1 more notes</source>
        <translation>ข้อความอื่นอีก %1 ข้อความ</translation>
    </message>
    <message id="printing.ReadWholeNotice">
        <source>Tap to read the whole notice</source>
        <translation>แตะเพื่ออ่านข้อความทั้งหมด</translation>
    </message>
    <message id="printing.SeeAllNotices">
        <source>See all</source>
        <translation>ดูทั้งหมด</translation>
    </message>
    <message id="printing.SeeEachNotice">
        <source>See each</source>
        <translation>ดูแต่ละใบ</translation>
    </message>
    <message id="printing.AllNotices">
        <source>Printing notices</source>
        <translation>ข้อความการพิมพ์</translation>
    </message>
    <message id="printing.NoNotices">
        <source>No notices.</source>
        <translation>ไม่มีข้อความ</translation>
    </message>
    <message id="printing.NoReceiptPrinter">
        <source>No receipt printer is set up, so nothing was printed. Set one up in the printer settings, then print it again.</source>
        <translation>ยังไม่ได้ตั้งเครื่องพิมพ์ใบเสร็จ จึงไม่ได้พิมพ์ กรุณาตั้งค่าเครื่องพิมพ์ใบเสร็จ แล้วสั่งพิมพ์อีกครั้ง</translation>
    </message>
</context>
</TS>
