<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>brontel</name>
    <message id="app.Title">
        <source>Brontel</source>
        <translation>Brontel</translation>
    </message>
</context>
</TS>
