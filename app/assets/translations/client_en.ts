<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>brontel</name>
    <message id="app.Complete">
        <source>Complete</source>
        <translation>Complete</translation>
    </message>
    <message id="app.Processing">
        <source>Processing...</source>
        <translation>Processing...</translation>
    </message>
    <message id="app.Saving">
        <source>Saving...</source>
        <translation>Saving...</translation>
    </message>
</context>
</TS>
