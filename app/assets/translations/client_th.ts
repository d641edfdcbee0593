<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="th_TH">
<context>
    <name>brontel</name>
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
</context>
</TS>
