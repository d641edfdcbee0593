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
    <message id="client.ServiceNotReached">
        <source>The shop service cannot be reached. Nothing was lost: check the network and try again.</source>
        <translation>The shop service cannot be reached. Nothing was lost: check the network and try again.</translation>
    </message>
    <message id="client.WriteRefused">
        <source>The service did not store it (answer %1). Nothing was lost: try again.</source>
        <translation>The service did not store it (answer %1). Nothing was lost: try again.</translation>
    </message>
</context>
</TS>
