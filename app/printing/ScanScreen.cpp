/*
 * Shows the dialog in which a Bluetooth printer is found and chosen. ScanScreenState supplies the
 * scanning and both device lists; its signals make this screen redraw, and the button, the pull
 * and the taps go back to it. The list holds the system's devices first and the scan's results
 * after them, and choose() depends on that order to turn a row into a device. Choosing stops a
 * running scan, stores the device as the preference and closes the dialog.
 */
#include "ScanScreen.h"

#include "DeviceScreen.h"
#include "DeviceTileText.h"
#include "ScanResultTile.h"
#include "SystemDeviceTile.h"

#include "shell/BackgroundMenu.h"
#include "shell/PullToRefresh.h"
#include "shell/SnackBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

ScanScreen::ScanScreen(QWidget *parent, BluetoothLayer *layer)
    : QDialog(parent)
    , m_state(new ScanScreenState(layer, this))
{
    setObjectName(QStringLiteral("ScanScreen"));
    QVBoxLayout *outer = pickerPageLayout(this, qtTrId("app.FindDevices"));

    auto *body = new QWidget;
    auto *l = new QVBoxLayout(body);
    m_notice = new QLabel(body);
    m_notice->setObjectName(QStringLiteral("bluetoothNotice"));
    m_notice->setWordWrap(true);
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setStyleSheet(QStringLiteral("font-size: 14pt;"));
    auto *scanRow = new QHBoxLayout;
    m_spinner = new QProgressBar(body);
    // An empty range makes the bar a busy indicator, as a scan has no measurable progress.
    m_spinner->setRange(0, 0);
    m_spinner->setTextVisible(false);
    m_spinner->setFixedSize(40, 8);
    m_spinner->hide();
    m_scan = new QPushButton(body);
    m_scan->setObjectName(QStringLiteral("scanButton"));
    scanRow->addWidget(m_spinner);
    scanRow->addWidget(m_scan, 1);
    m_list = new QListWidget(body);
    m_list->setObjectName(QStringLiteral("deviceList"));
    m_list->setAccessibleName(qtTrId("app.FindDevices"));
    m_list->setStyleSheet(QStringLiteral("QListWidget { background: rgba(255,255,255,230); font-size: 14pt; }"));
    l->addWidget(m_notice);
    l->addLayout(scanRow);
    l->addWidget(m_list, 1);
    outer->addWidget(new BackgroundMenu(body, this), 1);

    connect(m_scan, &QPushButton::clicked, this, [this] {
        if (m_state->isScanning())
            m_state->onStopPressed();
        else
            m_state->onScanPressed();
    });
    auto *pull = new PullToRefresh(m_list);
    connect(pull, &PullToRefresh::pulled, m_state, &ScanScreenState::onRefresh);
    // Activation brings in the keyboard's Enter key, the click below a plain tap.
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) { choose(m_list->row(item)); });
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { choose(m_list->row(item)); });
    connect(m_state, &ScanScreenState::scanResultsChanged, this, &ScanScreen::redraw);
    connect(m_state, &ScanScreenState::systemDevicesChanged, this, &ScanScreen::redraw);
    connect(m_state, &ScanScreenState::scanningChanged, this, &ScanScreen::showScanning);
    connect(m_state, &ScanScreenState::failed, this, [this](const QString &message) { showSnackBar(this, message, false); });
    connect(m_state, &ScanScreenState::closeRequested, this, &QDialog::accept);

    if (!m_state->layer()->isAvailable())
        m_notice->setText(m_state->layer()->unavailableText());
    else
        m_notice->hide();
    // The signals report later changes, so the first state is drawn by hand.
    showScanning(m_state->isScanning());
    redraw();
}

void ScanScreen::showScanning(bool on)
{
    m_spinner->setVisible(on);
    m_scan->setText(on ? qtTrId("app.Stop") : qtTrId("app.Scan"));
    m_scan->setAccessibleName(m_scan->text());
    m_scan->setStyleSheet(on ? QStringLiteral("QPushButton { color: #D32F2F; }") : QString());
}

void ScanScreen::redraw()
{
    // clear() deletes the items and the tiles set on them, so no pointer to a tile may be kept
    // across a redraw.
    m_list->clear();
    for (const BluetoothDevice &d : m_state->systemDevices()) {
        auto *item = new QListWidgetItem(m_list);
        // Enabled but not selectable, as this row is opened or connected through its tile.
        item->setFlags(Qt::ItemIsEnabled);
        item->setData(Qt::AccessibleTextRole, d.advName);
        // d is a reference that ends with the loop, so the callbacks hold copies of the device.
        auto *tile = new SystemDeviceTile(
            m_state->layer(), d, [this, d] { openDevice(d); }, [this, d] { m_state->onConnectPressed(d); });
        item->setSizeHint(tile->sizeHint());
        m_list->setItemWidget(item, tile);
    }
    for (const BluetoothDevice &d : m_state->scanResults()) {
        auto *item = new QListWidgetItem(m_list);
        item->setData(Qt::AccessibleTextRole, d.advName.isEmpty() ? QStringLiteral("-") : d.advName);
        auto *tile = new ScanResultTile(d);
        item->setSizeHint(tile->sizeHint());
        m_list->setItemWidget(item, tile);
    }
}

// open() returns at once, and the screen deletes itself when closed, so the pointer answered is
// good only until then.
DeviceScreen *ScanScreen::openDevice(const BluetoothDevice &device)
{
    auto *screen = new DeviceScreen(m_state->layer(), device, this);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->open();
    return screen;
}

// With 2 system devices and 3 results, row 3 gives result 1, while rows 0 and 1 and anything from
// row 5 on are ignored.
void ScanScreen::choose(int row)
{
    const int known = int(m_state->systemDevices().size());
    // A copy taken before the scan is stopped, so the row still means the same device if stopping
    // changes the results.
    const QList<BluetoothDevice> results = m_state->scanResults();
    if (row < known || row - known >= results.size())
        return;  // a system device is chosen through its connect button
    if (m_state->isScanning())
        m_state->onStopPressed();
    ScanScreenState::doSavePref(results.at(row - known));
    accept();
}
