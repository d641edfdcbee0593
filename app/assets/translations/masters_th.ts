<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="th_TH">
<context>
    <name>masters</name>
    <message id="error.FoundDuplicateData">
        <source>มีชื่อนี้อยู่ในรายการแล้ว</source>
        <translation>มีชื่อนี้อยู่ในรายการแล้ว</translation>
    </message>
    <message id="error.UnableSaveData">
        <source>ไม่สามารถบันทึกข้อมูลได้</source>
        <translation>ไม่สามารถบันทึกข้อมูลได้</translation>
    </message>
</context>
</TS>
