<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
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
    <message id="client.NoAnswerMaybeStored">
        <source>The shop service did not answer, so this may have been stored. Check it before you save it again.</source>
        <translation>The shop service did not answer, so this may have been stored. Check it before you save it again.</translation>
    </message>
    <message id="client.NoAnswerBeingChecked">
        <source>The shop service did not answer, so this may have been stored. It is checked with the service when you try again: nothing is stored twice.</source>
        <translation>The shop service did not answer, so this may have been stored. It is checked with the service when you try again: nothing is stored twice.</translation>
    </message>
    <message id="client.ServerRedirects">
        <source>The server at %1 sends requests on to another address, so this was not done and nothing was saved. Ask whoever set up this till to check its server address (for example https:// instead of http://).</source>
        <translation>The server at %1 sends requests on to another address, so this was not done and nothing was saved. Ask whoever set up this till to check its server address (for example https:// instead of http://).</translation>
    </message>
    <message id="client.WriteRefused">
        <source>The service did not store it (answer %1). Nothing was lost: try again.</source>
        <translation>The service did not store it (answer %1). Nothing was lost: try again.</translation>
    </message>
    <message id="client.UnfinishedFinished">
        <source>A document left unfinished (%1) was finished.</source>
        <translation>A document left unfinished (%1) was finished.</translation>
    </message>
    <message id="client.UnfinishedUndone">
        <source>A document left unfinished (%1) was undone: it does not count.</source>
        <translation>A document left unfinished (%1) was undone: it does not count.</translation>
    </message>
    <message id="client.SequenceResent">
        <source>A save left unfinished (%1) was sent again from its start.</source>
        <translation>A save left unfinished (%1) was sent again from its start.</translation>
    </message>
    <message id="client.MaybeStored">
        <source>%1 may have been saved, but the service could not confirm it. Check the list before you save it again.</source>
        <translation>%1 may have been saved, but the service could not confirm it. Check the list before you save it again.</translation>
    </message>
    <message id="client.SequenceSuperseded">
        <source>%1 was changed elsewhere after your save stopped, so your save was not sent again. Check %1 and save it again if it is still needed.</source>
        <translation>%1 was changed elsewhere after your save stopped, so your save was not sent again. Check %1 and save it again if it is still needed.</translation>
    </message>
    <message id="client.SequenceLeftOpen">
        <source>Not all of it was stored (%1): it is sent again from its start at the next try.</source>
        <translation>Not all of it was stored (%1): it is sent again from its start at the next try.</translation>
    </message>
    <message id="client.SettledElsewhere">
        <source>Saved meanwhile on another screen or till: shown as it stands now.</source>
        <translation>Saved meanwhile on another screen or till: shown as it stands now.</translation>
    </message>
    <message id="client.BooksHeld">
        <source>Till %1 is closing these books (%2, begun at %3): nothing was saved here. Try again once it has finished.</source>
        <translation>Till %1 is closing these books (%2, begun at %3): nothing was saved here. Try again once it has finished.</translation>
    </message>
    <message id="client.BooksTakenOverBy">
        <source>Till %1 took over close %2 while this till was held up, and closed the books as %3. Stored here before that: %4. Nothing more was sent from here; have %2 and %3 checked on the service.</source>
        <translation>Till %1 took over close %2 while this till was held up, and closed the books as %3. Stored here before that: %4. Nothing more was sent from here; have %2 and %3 checked on the service.</translation>
    </message>
    <message id="client.BooksTakenOverNothing">
        <source>Till %1 took over close %2 while this till was held up, and closed the books as %3. Nothing of %2 was stored here.</source>
        <translation>Till %1 took over close %2 while this till was held up, and closed the books as %3. Nothing of %2 was stored here.</translation>
    </message>
    <message id="client.AnotherTill">
        <source>(unknown)</source>
        <translation>(unknown)</translation>
    </message>
    <message id="client.BooksTakeOver">
        <source>Till %1 began closing these books (%2) at %3, %4 minutes ago, and has not finished: it may have stopped. Take its close over and close here? Choose this only if that till is not closing them now.</source>
        <translation>Till %1 began closing these books (%2) at %3, %4 minutes ago, and has not finished: it may have stopped. Take its close over and close here? Choose this only if that till is not closing them now.</translation>
    </message>
    <message id="client.DiskFreeUnknown">
        <source>unknown</source>
        <translation>unknown</translation>
    </message>
    <message id="client.JournalUnwritable">
        <source>This till's own disk refused the save: nothing was sent. The disk %3 has %2 free; the till keeps its saves in %1. Free space on that disk and try again; if it stays, restart the till.</source>
        <translation>This till's own disk refused the save: nothing was sent. The disk %3 has %2 free; the till keeps its saves in %1. Free space on that disk and try again; if it stays, restart the till.</translation>
    </message>
    <message id="client.JournalUnreadable">
        <source>The record of saves left unfinished on this till could not be read; it was kept aside as %1. A sale, bill or closing left unfinished before may be incomplete on the service: check it there.</source>
        <translation>The record of saves left unfinished on this till could not be read; it was kept aside as %1. A sale, bill or closing left unfinished before may be incomplete on the service: check it there.</translation>
    </message>
    <message id="client.ReadRefused">
        <source>Reading %1 failed: the shop service refused it (answer %2). Try again; if it stays, ask whoever set up the till.</source>
        <translation>Reading %1 failed: the shop service refused it (answer %2). Try again; if it stays, ask whoever set up the till.</translation>
    </message>
    <message id="client.ReadUnreadable">
        <source>Reading %1 failed: the shop service's answer could not be read. Try again; if it stays, ask whoever set up the till.</source>
        <translation>Reading %1 failed: the shop service's answer could not be read. Try again; if it stays, ask whoever set up the till.</translation>
    </message>
    <message id="client.ReadNotReached">
        <source>Reading %1 failed: the shop service cannot be reached. Check the network and try again.</source>
        <translation>Reading %1 failed: the shop service cannot be reached. Check the network and try again.</translation>
    </message>
    <message id="client.ReadRedirected">
        <source>Reading %1 failed: %2</source>
        <translation>Reading %1 failed: %2</translation>
    </message>
    <message id="client.AServiceRead">
        <source>from the shop service</source>
        <translation>from the shop service</translation>
    </message>
    <message id="client.JournalUnwritablePart">
        <source>This till's own disk refused to record the next step of the save, so that step was not sent. Already on the shop service: %4. The disk %3 has %2 free; the till keeps its saves in %1. %5</source>
        <translation>This till's own disk refused to record the next step of the save, so that step was not sent. Already on the shop service: %4. The disk %3 has %2 free; the till keeps its saves in %1. %5</translation>
    </message>
    <message id="client.PartFinishedNext">
        <source>Free space on that disk and try again: the save goes on from where it stopped, and nothing is stored twice.</source>
        <translation>Free space on that disk and try again: the save goes on from where it stopped, and nothing is stored twice.</translation>
    </message>
    <message id="client.PartUndoneNext">
        <source>Free space on that disk and try again: what was stored is cancelled first.</source>
        <translation>Free space on that disk and try again: what was stored is cancelled first.</translation>
    </message>
    <message id="client.StepsStored">
        <source>the save's writes before that step (%1)</source>
        <translation>the save's writes before that step (%1)</translation>
    </message>
    <message id="client.MoreStepsStored">
        <source>and %1 more of the save's writes</source>
        <translation>and %1 more of the save's writes</translation>
    </message>
</context>
</TS>
