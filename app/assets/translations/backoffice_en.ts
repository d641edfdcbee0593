<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>backoffice</name>
    <message id="app.CashIn">
        <source>Cash in</source>
        <translation>Cash in</translation>
    </message>
    <message id="app.CashOut">
        <source>Cash out</source>
        <translation>Cash out</translation>
    </message>
</context>
</TS>
