<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>masters</name>
    <message id="error.FoundDuplicateData">
        <source>This name is already in the list</source>
        <translation>This name is already in the list</translation>
    </message>
    <message id="error.UnableSaveData">
        <source>Unable to save the data</source>
        <translation>Unable to save the data</translation>
    </message>
</context>
</TS>
