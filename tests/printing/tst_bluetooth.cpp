// The Bluetooth printer picker and device screen against a stand-in radio,
// and the real Qt Bluetooth layer on a machine without an adapter.
#include "FakeBluetooth.h"

#include "ScreenTest.h"

#include "printing/DeviceScreen.h"
#include "printing/Extra.h"
#include "printing/QtBluetoothLayer.h"
#include "printing/ScanScreen.h"
#include "printing/SystemDeviceTile.h"
#include "shell/Modules.h"
#include "shell/PreferenceStore.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using brontel::test::SnackRecorder;

namespace {

// The found printer advertises this service in init(), and deviceScreenActions() puts it first in
// the service table and expects the first listed row to start with it, so the three places share
// one constant.
const QString kNordic = QStringLiteral("6e400001-b5a3-f393-e0a9-e50e24dcca9e");

// Puts the same name into advName and platformName, so a device built with an empty name has
// neither of them to fall back on. The default rssi serves the devices whose signal strength no
// test reads.
BluetoothDevice device(const QString &id, const QString &name, const QStringList &services, int rssi = -60)
{
    BluetoothDevice d;
    d.remoteId = id;
    d.advName = name;
    d.platformName = name;
    d.serviceUuids = services;
    d.rssi = rssi;
    return d;
}

} // namespace

// init() gives each test a fresh FakeBluetooth and registers it as the BluetoothLayer instance,
// which a ScanScreen built without a layer then uses. Tests that need the real layer pass it to
// the constructors instead. Outcomes are read from three places: the messages a SnackRecorder
// collects, the stored preferences and the text on the widgets. Many messages arrive through the
// event loop, which is why they are awaited with QTRY macros rather than compared at once.
class TestBluetooth : public QObject
{
    Q_OBJECT
    QTemporaryDir m_prefs;
    // Owned here, while BluetoothLayer is handed only the raw pointer. cleanup() therefore has to
    // unregister it before it is destroyed.
    std::unique_ptr<FakeBluetooth> m_radio;

    // Empties the two values that choosing a device writes, so that a name or address left by an
    // earlier test cannot satisfy a later comparison.
    void clearPrefs()
    {
        PreferenceStore s;
        s.set(prefs::PrinterName, QString());
        s.set(prefs::MacAddress, QString());
    }

private slots:
    // Qt Test runs this once, before the first init(). The preferences have to be moved to the
    // temporary folder by then, because init() already writes to them through clearPrefs().
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Brontel"));
        QCoreApplication::setApplicationName(QStringLiteral("Brontel"));
        PreferenceStore::useFolder(m_prefs.path());
    }

    // Qt Test runs this before each test function and again before each data row, so rows do not
    // share scan counts, connections or stored choices.
    void init()
    {
        m_radio = std::make_unique<FakeBluetooth>();
        // The first two devices pass the printer service filter and the headphones do not, so a
        // filtered scan ends with 2 results and an unfiltered one with 3.
        m_radio->inReach = {device("66:22:B3:10:4C:01", "MTP-II", {kNordic}, -58),
                            device("66:22:B3:10:4C:02", QString(), {QStringLiteral("180a")}, -71),
                            device("11:11:11:11:11:11", "Headphones", {QStringLiteral("110b")})};
        // Only the scale offers the battery service. It carries it in the long 128-bit form while
        // the picker asks for the short "180f", so the two spellings have to match for the scale
        // to be listed.
        m_radio->known = {device("AA:BB:CC:00:00:01", "Scale", {QStringLiteral("0000180f-0000-1000-8000-00805f9b34fb")}),
                          device("AA:BB:CC:00:00:02", "Keyboard", {QStringLiteral("1812")})};
        BluetoothLayer::setInstance(m_radio.get());
        clearPrefs();
    }

    // Qt Test runs this even when a check has failed and returned early from the test function.
    void cleanup()
    {
        // Unregistered first, so that nothing asking for the instance during the closing below
        // gets a radio that is about to be destroyed.
        BluetoothLayer::setInstance(nullptr);
        // Picks up windows a test left open, such as the heap-allocated picker of
        // systemDeviceConnectStoresAndReportsLater() when a check fails before it closes. They are
        // closed while the radio still exists.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        m_radio.reset();
    }

    // Without the Bluetooth module the picker says it is not installed, and
    // every action fails with that text. First: a module once loaded stays.
    void layerWithoutItsModule()
    {
        // The real search paths are kept and put back right after the layer is built, ahead of the
        // first check. A failing check returns from the function, and the later tests would
        // otherwise run with the empty folder.
        const QStringList paths = modules::searchPaths();
        QTemporaryDir empty;
        modules::setSearchPaths({empty.path()});
        // Has to be built between the two setSearchPaths() calls. The checks come after the paths
        // are restored, so they also need the layer to hold on to the lookup that failed here.
        QtBluetoothLayer real;
        modules::setSearchPaths(paths);
        const QString why = qtTrId("printsetup.BluetoothNotInstalled");
        QVERIFY(!real.isAvailable());
        QCOMPARE(real.unavailableText(), why);
        SnackRecorder snacks;
        {
            ScanScreen picker(nullptr, &real);
            picker.show();
            QCOMPARE(picker.notice()->text(), why);
            QTest::mouseClick(picker.scanButton(), Qt::LeftButton);
            QTRY_COMPARE(snacks.texts(), QStringList{QStringLiteral("Scan Error: ") + why});
            QCOMPARE(picker.deviceList()->count(), 0);
        }
        DeviceScreen screen(&real, device(QStringLiteral("66:22:B3:10:4C:01"), QStringLiteral("MTP-II"), {}));
        screen.show();
        QTest::mouseClick(screen.connectButton(), Qt::LeftButton);
        // The recorder outlives the picker's block and still holds the scan error, so the connect
        // error is the second message.
        QTRY_COMPARE(snacks.texts().size(), 2);
        QCOMPARE(snacks.texts().last(), QStringLiteral("Connect Error: ") + why);
        QCOMPARE(screen.connectButton()->text(), QStringLiteral("CONNECT"));
    }

    // Scan asks the permissions, lists the battery devices the system knows,
    // then only devices that offer a printer service; pulled down, it scans for all.
    void scanListsPrinterServicesAndRefreshes()
    {
        ScanScreen picker;
        picker.show();
        QCOMPARE(picker.scanButton()->text(), qtTrId("app.Scan"));
        QVERIFY(picker.notice()->isHidden());
        QTest::mouseClick(picker.scanButton(), Qt::LeftButton);
        // The printer and the nameless device arrive; the headphones stay out because their
        // service is not among the printer services.
        QTRY_COMPARE(picker.state()->scanResults().size(), 2);
        QCOMPARE(m_radio->lastSystemServices, QStringList{QStringLiteral("180f")});
        QCOMPARE(m_radio->lastScanServices, printerScanServices());
        QCOMPARE(picker.scanButton()->text(), qtTrId("app.Stop"));
        // One system device plus two scan results. The system device takes row 0, which the next
        // checks rely on.
        QCOMPARE(picker.deviceList()->count(), 3);
        QVERIFY(qobject_cast<SystemDeviceTile *>(picker.deviceList()->itemWidget(picker.deviceList()->item(0))));
        QCOMPARE(picker.deviceList()->itemWidget(picker.deviceList()->item(0))->accessibleName(), QStringLiteral("Scale"));

        // While scanning a pull starts nothing more.
        const int before = m_radio->scansStarted;
        picker.state()->onRefresh();
        QCOMPARE(m_radio->scansStarted, before);

        // The same button stops a running scan. The state is compared without waiting, so it has
        // to change within the click itself.
        QTest::mouseClick(picker.scanButton(), Qt::LeftButton);
        QVERIFY(!picker.state()->isScanning());
        QCOMPARE(picker.scanButton()->text(), qtTrId("app.Scan"));
        // Pulled by a mouse drag from the top: a scan without a service filter.
        QWidget *viewport = picker.deviceList()->viewport();
        // A pull of 145 pixels, from y = 5 to y = 150, sent to the viewport because that is the
        // widget in which a list receives mouse events. The move in between makes it a drag rather
        // than a press and release.
        QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(50, 5));
        QTest::mouseMove(viewport, QPoint(50, 60));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(50, 150));
        // Exactly one more scan than before the drag: neither the refused pull nor the stop added
        // one.
        QCOMPARE(m_radio->scansStarted, before + 1);
        QVERIFY(m_radio->lastScanServices.isEmpty());
        // With no filter the headphones come through as well, which makes 3.
        QTRY_COMPARE(picker.state()->scanResults().size(), 3);
    }

    // Checks that permission is settled before the radio is touched: the fresh radio must still
    // count no scans once the message has appeared.
    void permissionRefusedStartsNoScan()
    {
        m_radio->permissionsGranted = false;
        ScanScreen picker;
        picker.show();
        SnackRecorder snacks;
        QTest::mouseClick(picker.scanButton(), Qt::LeftButton);
        QTRY_COMPARE(snacks.texts(), QStringList{QStringLiteral("Bluetooth permission not granted.")});
        QCOMPARE(snacks.successes(), QList<bool>{false});
        QCOMPARE(m_radio->scansStarted, 0);
        QVERIFY(!picker.state()->isScanning());
    }

    // A tap on a found printer stores its advertised name ("" when none) and address.
    void choosingAFoundDeviceStoresIt_data()
    {
        // The column "result" is an index into the scan results, not a row of the list, which
        // starts with the system devices.
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::newRow("named") << 0 << "MTP-II" << "66:22:B3:10:4C:01";
        QTest::newRow("no name") << 1 << "" << "66:22:B3:10:4C:02";
    }
    void choosingAFoundDeviceStoresIt()
    {
        QFETCH(int, result);
        QFETCH(QString, name);
        QFETCH(QString, address);
        ScanScreen picker;
        picker.show();
        picker.state()->onScanPressed();
        // Both results have to be in before clicking, because the "no name" row chooses the second
        // one.
        QTRY_COMPARE(picker.state()->scanResults().size(), 2);
        // With one system device in front, result 0 is list row 1 and result 1 is list row 2.
        const int row = int(picker.state()->systemDevices().size()) + result;
        QListWidget *list = picker.deviceList();
        // visualItemRect() answers in viewport coordinates, so the click has to go to the viewport
        // and not to the list.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        QCOMPARE(picker.result(), int(QDialog::Accepted));
        // clearPrefs() has already emptied the name, so in the "no name" row it is the address
        // below that proves something was stored.
        QCOMPARE(prefs::get(prefs::PrinterName), name);
        QCOMPARE(prefs::get(prefs::MacAddress), address);
    }

    // A system device's connect stores it, closes the picker and keeps
    // connecting; its later failure is told by an open device screen.
    void systemDeviceConnectStoresAndReportsLater()
    {
        // The refusal is held back for 150 ms, which leaves time to see the picker close and the
        // choice stored while the connection is still being made.
        m_radio->connectError = QStringLiteral("peer refused");
        m_radio->connectDelayMs = 150;
        // On the heap because WA_DeleteOnClose deletes the picker when it closes. The QPointer
        // turns null at that moment, which is how the test notices.
        auto *picker = new ScanScreen;
        picker->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<ScanScreen> guard(picker);
        picker->show();
        picker->state()->onScanPressed();
        QTRY_COMPARE(picker->state()->systemDevices().size(), 1);
        auto *tile = qobject_cast<SystemDeviceTile *>(picker->deviceList()->itemWidget(picker->deviceList()->item(0)));
        QVERIFY(tile);
        const BluetoothDevice scale = picker->state()->systemDevices().first();
        // Opened on the same device before the tile is clicked, so that a screen is there to
        // follow the attempt and to tell of its failure once the picker is gone.
        DeviceScreen screen(m_radio.get(), scale);
        screen.show();
        SnackRecorder snacks;
        QTest::mouseClick(tile->connectButton(), Qt::LeftButton);
        QTRY_VERIFY(!guard);
        QCOMPARE(prefs::get(prefs::MacAddress), QStringLiteral("AA:BB:CC:00:00:01"));
        QCOMPARE(prefs::get(prefs::PrinterName), QStringLiteral("Scale"));
        // The attempt is tracked in Extra under the device's id, not in the picker, so it still
        // counts as connecting here. This check and the CANCEL check below have to run before the
        // 150 ms are over.
        QVERIFY(Extra::instance().isConnecting(scale.remoteId));
        QCOMPARE(screen.connectButton()->text(), QStringLiteral("CANCEL"));
        // The whole list is compared, so a success message or a second report of the same failure
        // would fail the test.
        QTRY_COMPARE(snacks.texts(), QStringList{QStringLiteral("Connect Error: peer refused")});
        QVERIFY(!Extra::instance().isConnecting(scale.remoteId));
        QCOMPARE(screen.connectButton()->text(), QStringLiteral("CONNECT"));
    }

    // Each action of the device screen ends in its own message: blue on
    // success, red with the layer's reason on failure.
    void deviceScreenActions_data()
    {
        // connectedFirst asks for a connection before the action, message is the one text the
        // action must produce, and button is what the connect button must read afterwards.
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("connectedFirst");
        QTest::addColumn<QString>("connectError");
        QTest::addColumn<int>("mtuAnswer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("button");
        QTest::newRow("connect") << "connect" << false << "" << 247 << "Connect: Success" << true << "DISCONNECT";
        QTest::newRow("connect fails") << "connect" << false << "out of reach" << 247
                                       << "Connect Error: out of reach" << false << "CONNECT";
        QTest::newRow("disconnect") << "disconnect" << true << "" << 247 << "Disconnect: Success" << true << "CONNECT";
        QTest::newRow("services") << "services" << true << "" << 247 << "Discover Services: Success" << true
                                  << "DISCONNECT";
        QTest::newRow("services unconnected") << "services" << false << "" << 247
                                              << "Discover Services Error: device is not connected" << false
                                              << "CONNECT";
        QTest::newRow("mtu") << "mtu" << true << "" << 247 << "Request Mtu: Success" << true << "DISCONNECT";
        QTest::newRow("mtu refused") << "mtu" << true << "" << 0 << "Change Mtu Error: MTU request refused" << false
                                     << "DISCONNECT";
    }
    void deviceScreenActions()
    {
        QFETCH(QString, action);
        QFETCH(bool, connectedFirst);
        QFETCH(QString, connectError);
        QFETCH(int, mtuAnswer);
        QFETCH(QString, message);
        QFETCH(bool, success);
        QFETCH(QString, button);
        const BluetoothDevice printer = m_radio->inReach.first();
        m_radio->servicesOf.insert(printer.remoteId, {{kNordic, {QStringLiteral("6e400002-b5a3-f393-e0a9-e50e24dcca9e")}},
                                                      {QStringLiteral("180a"), {}}});
        m_radio->mtuAnswer = mtuAnswer;
        // An empty filter lets all three devices through, so a size of 3 means the scan has
        // delivered the printer before its screen is built.
        m_radio->startScan({});
        QTRY_COMPARE(m_radio->scanResults().size(), 3);
        DeviceScreen screen(m_radio.get(), printer);
        screen.show();
        QCOMPARE(screen.stateText()->text(), QStringLiteral("Device is disconnected."));
        // 23 bytes is the default MTU of Bluetooth Low Energy, shown until a request has been
        // answered.
        QCOMPARE(screen.mtuText()->text(), QStringLiteral("23 bytes"));
        // Runs while the radio's connectError is still unset, so this preparing connection
        // succeeds whatever the row asks for.
        if (connectedFirst) {
            QTest::mouseClick(screen.connectButton(), Qt::LeftButton);
            QTRY_COMPARE(screen.connectButton()->text(), QStringLiteral("DISCONNECT"));
            QCOMPARE(screen.stateText()->text(), QStringLiteral("Device is connected."));
            QCOMPARE(screen.rssiText()->text(), QStringLiteral("-58 dBm"));
        }
        m_radio->connectError = connectError;
        // Created after the preparing connection, whose own "Connect: Success" would otherwise be
        // in the list and break the comparison with a single message.
        SnackRecorder snacks;
        // Connecting and disconnecting share one button; connectedFirst decides which of the two a
        // click means.
        if (action == u"connect" || action == u"disconnect")
            QTest::mouseClick(screen.connectButton(), Qt::LeftButton);
        else if (action == u"services")
            QTest::mouseClick(screen.servicesButton(), Qt::LeftButton);
        else
            QTest::mouseClick(screen.mtuButton(), Qt::LeftButton);
        QTRY_COMPARE(snacks.texts(), QStringList{message});
        QCOMPARE(snacks.successes(), QList<bool>{success});
        QCOMPARE(screen.connectButton()->text(), button);
        if (message == u"Discover Services: Success") {
            // Two rows for the two services entered above, the second of which has no
            // characteristics.
            QCOMPARE(screen.serviceList()->count(), 2);
            QVERIFY(screen.serviceList()->item(0)->text().startsWith(kNordic));
            QVERIFY(screen.servicesButton()->isVisible());
        }
        if (message == u"Request Mtu: Success")
            QCOMPARE(screen.mtuText()->text(), QStringLiteral("247 bytes"));
        if (message.startsWith(u"Change Mtu Error"))
            QCOMPARE(screen.mtuText()->text(), QStringLiteral("23 bytes"));
    }

    // Cancel while connecting cuts it: "Cancel: Success" and no connect message.
    void cancelWhileConnecting()
    {
        // Long enough for both clicks to land while the connection is still pending.
        m_radio->connectDelayMs = 400;
        DeviceScreen screen(m_radio.get(), m_radio->inReach.first());
        screen.show();
        SnackRecorder snacks;
        QTest::mouseClick(screen.connectButton(), Qt::LeftButton);
        QCOMPARE(screen.connectButton()->text(), QStringLiteral("CANCEL"));
        // The second click hits the same button, which by now reads CANCEL.
        QTest::mouseClick(screen.connectButton(), Qt::LeftButton);
        QTRY_COMPARE(snacks.texts(), QStringList{QStringLiteral("Cancel: Success")});
        QTRY_COMPARE(screen.connectButton()->text(), QStringLiteral("CONNECT"));
        // Waits past the 400 ms at which the connection would have completed, so that a late
        // connect message would show up in the comparison below.
        QTest::qWait(500);
        QCOMPARE(snacks.texts(), QStringList{QStringLiteral("Cancel: Success")});
        QVERIFY(!m_radio->isConnected(m_radio->inReach.first().remoteId));
    }

    // Without an adapter the real layer fails every action with its reason.
    void realLayerWithoutAdapter_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("scan") << "scan" << "Scan Error:";
        QTest::newRow("stop") << "stop" << "Stop Scan Error:";
        QTest::newRow("connect") << "connect" << "Connect Error:";
        QTest::newRow("disconnect") << "disconnect" << "Disconnect Error:";
        QTest::newRow("services") << "services" << "Discover Services Error:";
        QTest::newRow("mtu") << "mtu" << "Change Mtu Error:";
    }
    void realLayerWithoutAdapter()
    {
        QFETCH(QString, action);
        QFETCH(QString, prefix);
        // Asked before a layer is built; on a machine with an adapter the expected texts would not
        // appear, so the row is skipped rather than failed.
        if (QtBluetoothLayer::hasAdapter())
            QSKIP("this machine has a Bluetooth adapter");
        QtBluetoothLayer real;
        SnackRecorder snacks;
        const QString expected = prefix + QLatin1Char(' ') + qtTrId("printsetup.NoBluetoothAdapter");
        // Scan and stop belong to the picker, the other four actions to the device screen. Stop
        // goes through the state because the button of an idle picker offers Scan, and disconnect
        // does so below for the same reason.
        if (action == u"scan" || action == u"stop") {
            ScanScreen picker(nullptr, &real);
            picker.show();
            if (action == u"scan")
                QTest::mouseClick(picker.scanButton(), Qt::LeftButton);
            else
                picker.state()->onStopPressed();
            QTRY_COMPARE(snacks.texts(), QStringList{expected});
            QCOMPARE(picker.deviceList()->count(), 0);
            QVERIFY(!picker.state()->isScanning());
            return;
        }
        DeviceScreen screen(&real, device(QStringLiteral("66:22:B3:10:4C:01"), QStringLiteral("MTP-II"), {}));
        screen.show();
        if (action == u"connect")
            QTest::mouseClick(screen.connectButton(), Qt::LeftButton);
        else if (action == u"disconnect")
            screen.state()->onDisconnectPressed();
        else if (action == u"services")
            QTest::mouseClick(screen.servicesButton(), Qt::LeftButton);
        else
            QTest::mouseClick(screen.mtuButton(), Qt::LeftButton);
        QTRY_COMPARE(snacks.texts(), QStringList{expected});
        QCOMPARE(snacks.successes(), QList<bool>{false});
        QCOMPARE(screen.connectButton()->text(), QStringLiteral("CONNECT"));
    }

    // Every control of both screens can be found by its name.
    void controlsAreNamed()
    {
        ScanScreen picker;
        picker.show();
        picker.state()->onScanPressed();
        // Waits for the scale and both results, so that the system device's tile and its connect
        // button are among the widgets examined.
        QTRY_COMPARE(picker.deviceList()->count(), 3);
        DeviceScreen screen(m_radio.get(), m_radio->known.first());
        screen.show();
        // The casts give both screens one common type, which the braced list needs. Hidden buttons
        // are passed over, and a failure prints the object name of the button at fault.
        for (QWidget *root : {static_cast<QWidget *>(&picker), static_cast<QWidget *>(&screen)})
            for (QWidget *w : root->findChildren<QWidget *>())
                if (w->inherits("QAbstractButton") && w->isVisible())
                    QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
    }
};

// Supplies main() with a QApplication. The moc output is included below it because the Q_OBJECT
// class is declared in this .cpp and not in a header.
QTEST_MAIN(TestBluetooth)
#include "tst_bluetooth.moc"
