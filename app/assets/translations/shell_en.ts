<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="app.Add">
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message id="app.AlreadyRunning">
        <source>Brontel is already running on this terminal (process %1), with the preferences in %2. Close it first: two copies would both finish the same unfinished documents.</source>
        <translation>Brontel is already running on this terminal (process %1), with the preferences in %2. Close it first: two copies would both finish the same unfinished documents.</translation>
    </message>
    <message id="app.AlreadyRunningHere">
        <source>Brontel is already running on this terminal, with the preferences in %1. Close it first: two copies would both finish the same unfinished documents.</source>
        <translation>Brontel is already running on this terminal, with the preferences in %1. Close it first: two copies would both finish the same unfinished documents.</translation>
    </message>
    <message id="app.Apply">
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message id="app.Cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="app.Choice">
        <source>Choice</source>
        <translation>Choice</translation>
    </message>
    <message id="app.Close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="app.Delete">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="app.Discard">
        <source>Discard</source>
        <translation>Discard</translation>
    </message>
    <message id="app.Edit">
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message id="app.LockFailed">
        <source>Brontel cannot start: it cannot write its lock file %1. Check that the preference folder exists and can be written.</source>
        <translation>Brontel cannot start: it cannot write its lock file %1. Check that the preference folder exists and can be written.</translation>
    </message>
    <message id="app.ModuleMissing">
        <source>Brontel cannot start: the rest of the app, %1, is not beside the program. Install the app again, or ask whoever set up this till.</source>
        <translation>Brontel cannot start: the rest of the app, %1, is not beside the program. Install the app again, or ask whoever set up this till.</translation>
    </message>
    <message id="app.ModuleNoBuildId">
        <source>none</source>
        <translation>none</translation>
    </message>
    <message id="app.ModuleOtherBuild">
        <source>Brontel cannot start: the rest of the app, %1, comes from another build of Brontel (%2; this program is %3). Install the app again, both parts together, or ask whoever set up this till.</source>
        <translation>Brontel cannot start: the rest of the app, %1, comes from another build of Brontel (%2; this program is %3). Install the app again, both parts together, or ask whoever set up this till.</translation>
    </message>
    <message id="app.No">
        <source>No</source>
        <translation>No</translation>
    </message>
    <message id="app.OK">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="app.Open">
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message id="app.Pay">
        <source>Pay</source>
        <translation>Pay</translation>
    </message>
    <message id="app.Print">
        <source>Print</source>
        <translation>Print</translation>
    </message>
    <message id="app.QrCode">
        <source>QR code</source>
        <translation>QR code</translation>
    </message>
    <message id="app.Retry">
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message id="app.Sale">
        <source>Sales</source>
        <translation>Sales</translation>
    </message>
    <message id="app.Save">
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message id="app.StartFailed">
        <source>Brontel could not load the rest of the app from %1 (%2). Build or install the app again.</source>
        <translation>Brontel could not load the rest of the app from %1 (%2). Build or install the app again.</translation>
    </message>
    <message id="app.TaxExclude">
        <source>Tax excluded</source>
        <translation>Tax excluded</translation>
    </message>
    <message id="app.TaxInclude">
        <source>Tax included</source>
        <translation>Tax included</translation>
    </message>
    <message id="app.TotalAmount">
        <source>Total amount</source>
        <translation>Total amount</translation>
    </message>
    <message id="app.WarningDeleteData">
        <source>Do you want to delete this item?</source>
        <translation>Do you want to delete this item?</translation>
    </message>
    <message id="app.Yes">
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message id="error.CouldNotLaunch">
        <source>Could not open the link</source>
        <translation>Could not open the link</translation>
    </message>
    <message id="error.FailedToLoadImage">
        <source>Could not load the picture</source>
        <translation>Could not load the picture</translation>
    </message>
    <message id="menu.take_order">
        <source>Take order</source>
        <translation>Take order</translation>
    </message>
    <message id="msg.Warning">
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message id="settings.selectTheme">
        <source>Choose a colour theme</source>
        <translation>Choose a colour theme</translation>
    </message>
    <message id="settings.selectThemeDesc">
        <source>Pick the colours that suit your restaurant</source>
        <translation>Pick the colours that suit your restaurant</translation>
    </message>
    <message id="shell.Back">
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message id="shell.CameraError">
        <source>The camera could not be started</source>
        <translation>The camera could not be started</translation>
    </message>
    <message id="shell.NoCamera">
        <source>No camera was found on this device</source>
        <translation>No camera was found on this device</translation>
    </message>
    <message id="shell.SwitchCamera">
        <source>Switch camera</source>
        <translation>Switch camera</translation>
    </message>
    <message id="shell.Torch">
        <source>Torch</source>
        <translation>Torch</translation>
    </message>
    <message id="shell.Welcome">
        <source>Point of sale for restaurants</source>
        <translation>Point of sale for restaurants</translation>
    </message>
    <message id="shell.EnterSomeText">
        <source>Please enter some text</source>
        <translation>Please enter some text</translation>
    </message>
    <message id="shell.ReadAgain">
        <source>Read again</source>
        <translation>Read again</translation>
    </message>
    <message id="shell.ListsNotRead">
        <source>Lists not read</source>
        <translation>Lists not read</translation>
    </message>
    <message id="shell.Reading">
        <source>Reading from the service…</source>
        <translation>Reading from the service…</translation>
    </message>
</context>
</TS>
