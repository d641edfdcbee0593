<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="th_TH">
<context>
    <name></name>
    <message id="app.Complete">
        <source>Complete</source>
        <translation>เสร็จแล้ว</translation>
    </message>
    <message id="app.Processing">
        <source>Processing...</source>
        <translation>กำลังดำเนินการ...</translation>
    </message>
    <message id="app.Saving">
        <source>Saving...</source>
        <translation>กำลังบันทึก...</translation>
    </message>
    <message id="client.ServiceNotReached">
        <source>ติดต่อบริการร้านค้าไม่ได้ ข้อมูลยังอยู่ครบ กรุณาตรวจสอบเครือข่ายแล้วลองอีกครั้ง</source>
        <translation>ติดต่อบริการร้านค้าไม่ได้ ข้อมูลยังอยู่ครบ กรุณาตรวจสอบเครือข่ายแล้วลองอีกครั้ง</translation>
    </message>
    <message id="client.NoAnswerMaybeStored">
        <source>บริการร้านค้าไม่ตอบกลับ ข้อมูลนี้อาจบันทึกแล้ว กรุณาตรวจสอบก่อนบันทึกอีกครั้ง</source>
        <translation>บริการร้านค้าไม่ตอบกลับ ข้อมูลนี้อาจบันทึกแล้ว กรุณาตรวจสอบก่อนบันทึกอีกครั้ง</translation>
    </message>
    <message id="client.NoAnswerBeingChecked">
        <source>บริการร้านค้าไม่ตอบกลับ ข้อมูลนี้อาจบันทึกแล้ว ระบบจะตรวจสอบกับบริการเมื่อคุณลองอีกครั้ง และจะไม่บันทึกซ้ำ</source>
        <translation>บริการร้านค้าไม่ตอบกลับ ข้อมูลนี้อาจบันทึกแล้ว ระบบจะตรวจสอบกับบริการเมื่อคุณลองอีกครั้ง และจะไม่บันทึกซ้ำ</translation>
    </message>
    <message id="client.ServerRedirects">
        <source>เซิร์ฟเวอร์ที่ %1 ส่งคำขอต่อไปยังที่อยู่อื่น รายการนี้จึงไม่ได้ทำและไม่ได้บันทึกอะไรไว้ กรุณาแจ้งผู้ที่ติดตั้งเครื่องนี้ให้ตรวจสอบที่อยู่เซิร์ฟเวอร์ (เช่น https:// แทน http://)</source>
        <translation>เซิร์ฟเวอร์ที่ %1 ส่งคำขอต่อไปยังที่อยู่อื่น รายการนี้จึงไม่ได้ทำและไม่ได้บันทึกอะไรไว้ กรุณาแจ้งผู้ที่ติดตั้งเครื่องนี้ให้ตรวจสอบที่อยู่เซิร์ฟเวอร์ (เช่น https:// แทน http://)</translation>
    </message>
    <message id="client.WriteRefused">
        <source>บริการร้านค้าไม่ได้บันทึกข้อมูล (รหัส %1) ข้อมูลยังอยู่ครบ กรุณาลองอีกครั้ง</source>
        <translation>บริการร้านค้าไม่ได้บันทึกข้อมูล (รหัส %1) ข้อมูลยังอยู่ครบ กรุณาลองอีกครั้ง</translation>
    </message>
    <message id="client.UnfinishedFinished">
        <source>เอกสารที่บันทึกค้างไว้ (%1) บันทึกจนครบแล้ว</source>
        <translation>เอกสารที่บันทึกค้างไว้ (%1) บันทึกจนครบแล้ว</translation>
    </message>
    <message id="client.UnfinishedUndone">
        <source>เอกสารที่บันทึกค้างไว้ (%1) ถูกยกเลิกแล้ว ไม่นับรวมในยอด</source>
        <translation>เอกสารที่บันทึกค้างไว้ (%1) ถูกยกเลิกแล้ว ไม่นับรวมในยอด</translation>
    </message>
    <message id="client.SequenceResent">
        <source>การบันทึกที่ค้างไว้ (%1) ส่งใหม่ตั้งแต่ต้นแล้ว</source>
        <translation>การบันทึกที่ค้างไว้ (%1) ส่งใหม่ตั้งแต่ต้นแล้ว</translation>
    </message>
    <message id="client.MaybeStored">
        <source>%1 อาจบันทึกแล้ว แต่บริการไม่ได้ตอบยืนยัน กรุณาตรวจสอบรายการก่อนบันทึกอีกครั้ง</source>
        <translation>%1 อาจบันทึกแล้ว แต่บริการไม่ได้ตอบยืนยัน กรุณาตรวจสอบรายการก่อนบันทึกอีกครั้ง</translation>
    </message>
    <message id="client.SequenceSuperseded">
        <source>%1 ถูกแก้ไขจากที่อื่นหลังจากการบันทึกของคุณหยุดไป จึงไม่ได้ส่งการบันทึกของคุณซ้ำ กรุณาตรวจสอบ %1 และบันทึกอีกครั้งหากยังต้องการ</source>
        <translation>%1 ถูกแก้ไขจากที่อื่นหลังจากการบันทึกของคุณหยุดไป จึงไม่ได้ส่งการบันทึกของคุณซ้ำ กรุณาตรวจสอบ %1 และบันทึกอีกครั้งหากยังต้องการ</translation>
    </message>
    <message id="client.SequenceLeftOpen">
        <source>บันทึกยังไม่ครบ (%1) จะส่งใหม่ตั้งแต่ต้นในครั้งถัดไป</source>
        <translation>บันทึกยังไม่ครบ (%1) จะส่งใหม่ตั้งแต่ต้นในครั้งถัดไป</translation>
    </message>
    <message id="client.SettledElsewhere">
        <source>Saved meanwhile on another screen or till: shown as it stands now.</source>
        <translation>มีการบันทึกรายการนี้จากหน้าจออื่นหรือเครื่องอื่นไปแล้ว แสดงข้อมูลล่าสุดแทน</translation>
    </message>
    <message id="client.BooksHeld">
        <source>Till %1 is closing these books (%2, begun at %3): nothing was saved here. Try again once it has finished.</source>
        <translation>เครื่อง %1 กำลังปิดยอดชุดนี้อยู่ (%2 เริ่มเวลา %3) เครื่องนี้ยังไม่ได้บันทึกอะไร กรุณาลองใหม่เมื่อเครื่องนั้นทำเสร็จ</translation>
    </message>
    <message id="client.BooksTakenOverBy">
        <source>Till %1 took over close %2 while this till was held up, and closed the books as %3. Stored here before that: %4. Nothing more was sent from here; have %2 and %3 checked on the service.</source>
        <translation>เครื่อง %1 รับงานปิดยอด %2 ไปทำต่อระหว่างที่เครื่องนี้ค้างอยู่ และปิดยอดเป็น %3 แล้ว ก่อนหน้านั้นเครื่องนี้บันทึกไปแล้ว: %4 เครื่องนี้ไม่ได้ส่งข้อมูลเพิ่ม กรุณาให้ตรวจสอบรายการ %2 และ %3 ในระบบ</translation>
    </message>
    <message id="client.BooksTakenOverNothing">
        <source>Till %1 took over close %2 while this till was held up, and closed the books as %3. Nothing of %2 was stored here.</source>
        <translation>เครื่อง %1 รับงานปิดยอด %2 ไปทำต่อระหว่างที่เครื่องนี้ค้างอยู่ และปิดยอดเป็น %3 แล้ว เครื่องนี้ไม่ได้บันทึกรายการ %2 ใดๆ</translation>
    </message>
    <message id="client.AnotherTill">
        <source>(unknown)</source>
        <translation>(ไม่ทราบ)</translation>
    </message>
    <message id="client.BooksTakeOver">
        <source>Till %1 began closing these books (%2) at %3, %4 minutes ago, and has not finished: it may have stopped. Take its close over and close here? Choose this only if that till is not closing them now.</source>
        <translation>เครื่อง %1 เริ่มปิดยอดชุดนี้ (%2) เมื่อเวลา %3 ผ่านมา %4 นาทีแล้วยังไม่เสร็จ เครื่องนั้นอาจหยุดทำงาน ต้องการรับงานปิดยอดมาทำที่เครื่องนี้หรือไม่ เลือกเฉพาะเมื่อเครื่องนั้นไม่ได้กำลังปิดยอดอยู่</translation>
    </message>
    <message id="client.DiskFreeUnknown">
        <source>ไม่ทราบ</source>
        <translation>ไม่ทราบ</translation>
    </message>
    <message id="client.JournalUnwritable">
        <source>ดิสก์ของเครื่องนี้ไม่รับการบันทึก จึงยังไม่ได้ส่งอะไรออกไป ดิสก์ %3 มีพื้นที่ว่าง %2 เครื่องเก็บงานที่บันทึกไว้ที่ %1 ให้เพิ่มพื้นที่ว่างในดิสก์นั้นแล้วลองอีกครั้ง หากยังเป็นอยู่ให้เปิดเครื่องใหม่</source>
        <translation>ดิสก์ของเครื่องนี้ไม่รับการบันทึก จึงยังไม่ได้ส่งอะไรออกไป ดิสก์ %3 มีพื้นที่ว่าง %2 เครื่องเก็บงานที่บันทึกไว้ที่ %1 ให้เพิ่มพื้นที่ว่างในดิสก์นั้นแล้วลองอีกครั้ง หากยังเป็นอยู่ให้เปิดเครื่องใหม่</translation>
    </message>
    <message id="client.JournalUnreadable">
        <source>The record of saves left unfinished on this till could not be read; it was kept aside as %1. A sale, bill or closing left unfinished before may be incomplete on the service: check it there.</source>
        <translation>อ่านบันทึกงานที่ค้างอยู่ของเครื่องนี้ไม่ได้ จึงเก็บแยกไว้เป็น %1 การขาย บิล หรือการปิดยอดที่ค้างอยู่ก่อนหน้านี้อาจบันทึกไว้ไม่ครบ โปรดตรวจสอบที่ระบบของร้าน</translation>
    </message>
    <message id="client.ReadRefused">
        <source>อ่านข้อมูล %1 ไม่สำเร็จ: บริการร้านค้าปฏิเสธ (รหัส %2) กรุณาลองอีกครั้ง หากยังเป็นอยู่ กรุณาแจ้งผู้ที่ติดตั้งเครื่องนี้</source>
        <translation>อ่านข้อมูล %1 ไม่สำเร็จ: บริการร้านค้าปฏิเสธ (รหัส %2) กรุณาลองอีกครั้ง หากยังเป็นอยู่ กรุณาแจ้งผู้ที่ติดตั้งเครื่องนี้</translation>
    </message>
    <message id="client.ReadUnreadable">
        <source>อ่านข้อมูล %1 ไม่สำเร็จ: อ่านคำตอบของบริการร้านค้าไม่ได้ กรุณาลองอีกครั้ง หากยังเป็นอยู่ กรุณาแจ้งผู้ที่ติดตั้งเครื่องนี้</source>
        <translation>อ่านข้อมูล %1 ไม่สำเร็จ: อ่านคำตอบของบริการร้านค้าไม่ได้ กรุณาลองอีกครั้ง หากยังเป็นอยู่ กรุณาแจ้งผู้ที่ติดตั้งเครื่องนี้</translation>
    </message>
    <message id="client.ReadNotReached">
        <source>อ่านข้อมูล %1 ไม่สำเร็จ: ติดต่อบริการร้านค้าไม่ได้ กรุณาตรวจสอบเครือข่ายแล้วลองอีกครั้ง</source>
        <translation>อ่านข้อมูล %1 ไม่สำเร็จ: ติดต่อบริการร้านค้าไม่ได้ กรุณาตรวจสอบเครือข่ายแล้วลองอีกครั้ง</translation>
    </message>
    <message id="client.ReadRedirected">
        <source>อ่านข้อมูล %1 ไม่สำเร็จ: %2</source>
        <translation>อ่านข้อมูล %1 ไม่สำเร็จ: %2</translation>
    </message>
    <message id="client.AServiceRead">
        <source>จากบริการร้านค้า</source>
        <translation>จากบริการร้านค้า</translation>
    </message>
    <message id="client.JournalUnwritablePart">
        <source>This till's own disk refused to record the next step of the save, so that step was not sent. Already on the shop service: %4. The disk %3 has %2 free; the till keeps its saves in %1. %5</source>
        <translation>ดิสก์ของเครื่องนี้ไม่รับการบันทึกขั้นต่อไปของงาน จึงยังไม่ได้ส่งขั้นนั้นออกไป ที่อยู่บนบริการของร้านแล้ว: %4 ดิสก์ %3 มีพื้นที่ว่าง %2 เครื่องเก็บงานที่บันทึกไว้ที่ %1 %5</translation>
    </message>
    <message id="client.PartFinishedNext">
        <source>Free space on that disk and try again: the save goes on from where it stopped, and nothing is stored twice.</source>
        <translation>ให้เพิ่มพื้นที่ว่างในดิสก์นั้นแล้วลองอีกครั้ง งานจะทำต่อจากขั้นที่หยุดไว้ โดยไม่บันทึกซ้ำ</translation>
    </message>
    <message id="client.PartUndoneNext">
        <source>Free space on that disk and try again: what was stored is cancelled first.</source>
        <translation>ให้เพิ่มพื้นที่ว่างในดิสก์นั้นแล้วลองอีกครั้ง ส่วนที่บันทึกไปแล้วจะถูกยกเลิกก่อน</translation>
    </message>
    <message id="client.StepsStored">
        <source>the save's writes before that step (%1)</source>
        <translation>สิ่งที่งานนี้ส่งไปก่อนขั้นนั้น (%1 รายการ)</translation>
    </message>
    <message id="client.MoreStepsStored">
        <source>and %1 more of the save's writes</source>
        <translation>และอีก %1 รายการของงานนี้</translation>
    </message>
</context>
</TS>
