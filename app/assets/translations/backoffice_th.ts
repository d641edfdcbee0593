<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="th_TH">
<context>
    <name>backoffice</name>
    <message id="app.CashIn">
        <source>Cash in</source>
        <translation>เงินเข้า</translation>
    </message>
    <message id="app.CashOut">
        <source>Cash out</source>
        <translation>เงินออก</translation>
    </message>
</context>
</TS>
