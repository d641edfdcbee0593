/*
 * Builds the dialog for one device and keeps it in step with a DeviceScreenState, which holds the
 * facts and runs the actions. Clicks go to the state's handlers. The state answers with changed,
 * on which redraw() sets the widgets anew from its getters, and with message, which becomes a
 * snack bar. The widgets hold no facts of their own, so what the screen shows can be traced back
 * to the state.
 */
#include "DeviceScreen.h"

#include "DeviceTileText.h"
#include "Extra.h"

#include "shell/BackgroundMenu.h"
#include "shell/Icons.h"
#include "shell/SnackBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QProgressBar *spinner(QWidget *parent)
{
    auto *s = new QProgressBar(parent);
    s->setRange(0, 0);  // busy
    s->setTextVisible(false);
    s->setFixedSize(40, 8);
    // Stays hidden until redraw() finds the matching action under way.
    s->hide();
    return s;
}
} // namespace

// The state is a child of the dialog and is destroyed with it; its coroutines guard themselves
// against that, so an action may still be waiting when the dialog goes.
DeviceScreen::DeviceScreen(BluetoothLayer *layer, const BluetoothDevice &device, QWidget *parent)
    : QDialog(parent), m_state(new DeviceScreenState(layer, device, this))
{
    setObjectName(QStringLiteral("DeviceScreen"));
    // The platform may report no name; the address then serves as the title.
    const QString title = device.platformName.isEmpty() ? device.remoteId : device.platformName;
    QVBoxLayout *outer = pickerPageLayout(this, title);

    auto *body = new QWidget;
    auto *l = new QVBoxLayout(body);
    auto *top = new QHBoxLayout;
    auto *id = new QLabel(device.remoteId, body);
    id->setObjectName(QStringLiteral("remoteId"));
    id->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_connectSpinner = spinner(body);
    m_connect = new QPushButton(body);
    m_connect->setObjectName(QStringLiteral("connectButton"));
    connect(m_connect, &QPushButton::clicked, this, &DeviceScreen::onConnectButton);
    top->addWidget(id, 1);
    top->addWidget(m_connectSpinner);
    top->addWidget(m_connect);
    l->addLayout(top);

    auto *row = new QHBoxLayout;
    m_mark = new QLabel(body);
    m_mark->setFixedSize(28, 28);
    m_rssi = new QLabel(body);
    m_rssi->setObjectName(QStringLiteral("rssi"));
    m_stateText = new QLabel(body);
    m_stateText->setObjectName(QStringLiteral("connectionState"));
    m_stateText->setAlignment(Qt::AlignCenter);
    m_servicesSpinner = spinner(body);
    m_servicesButton = new QPushButton(QStringLiteral("Get Services"), body);
    m_servicesButton->setObjectName(QStringLiteral("getServices"));
    m_servicesButton->setAccessibleName(m_servicesButton->text());
    // The returned task is dropped on purpose of nothing waiting here: the coroutine runs on by
    // itself and reports through the state's signals.
    connect(m_servicesButton, &QPushButton::clicked, this, [this] { m_state->onDiscoverServicesPressed(); });
    row->addWidget(m_mark);
    row->addWidget(m_rssi);
    row->addWidget(m_stateText, 1);
    row->addWidget(m_servicesSpinner);
    row->addWidget(m_servicesButton);
    l->addLayout(row);

    auto *mtuRow = new QHBoxLayout;
    mtuRow->addWidget(new QLabel(QStringLiteral("MTU Size"), body));
    m_mtu = new QLabel(body);
    m_mtu->setObjectName(QStringLiteral("mtu"));
    m_mtuButton = new QToolButton(body);
    m_mtuButton->setObjectName(QStringLiteral("requestMtu"));
    m_mtuButton->setIcon(Icons::icon(QStringLiteral("stock_edit"), QColor(0x424242)));
    m_mtuButton->setToolTip(qtTrId("app.Edit"));
    m_mtuButton->setAccessibleName(m_mtuButton->toolTip());
    connect(m_mtuButton, &QToolButton::clicked, this, [this] { m_state->onRequestMtuPressed(); });
    mtuRow->addWidget(m_mtu, 1);
    mtuRow->addWidget(m_mtuButton);
    l->addLayout(mtuRow);

    m_services = new QListWidget(body);
    m_services->setObjectName(QStringLiteral("services"));
    m_services->setAccessibleName(QStringLiteral("Get Services"));
    m_services->setStyleSheet(QStringLiteral("QListWidget { background: rgba(255,255,255,230); }"));
    l->addWidget(m_services, 1);
    body->setStyleSheet(QStringLiteral("QLabel { font-size: 13pt; }"));
    outer->addWidget(new BackgroundMenu(body, this), 1);

    connect(m_state, &DeviceScreenState::changed, this, &DeviceScreen::redraw);
    connect(m_state, &DeviceScreenState::message, this,
            [this](const QString &text, bool success) { showSnackBar(this, text, success); });
    // With the dialog as context object the connection ends when it is destroyed, so the shared
    // Extra object cannot call into a deleted screen.
    connect(&Extra::instance(), &Extra::failed, this, [this](const QString &text) { showSnackBar(this, text, false); });
    // The first fill of texts, icon and visibility. It uses the widget pointers set above, so it
    // has to come after the last of them is made.
    redraw();
}

// Asks for the action at the moment of the click, from the same connectAction() that redraw()
// takes the label from. Label and action agree as long as each change of the state is announced by
// changed.
void DeviceScreen::onConnectButton()
{
    switch (m_state->connectAction()) {
    case DeviceScreenState::ConnectAction::Cancel:
        m_state->onCancelPressed();
        break;
    case DeviceScreenState::ConnectAction::Disconnect:
        m_state->onDisconnectPressed();
        break;
    case DeviceScreenState::ConnectAction::Connect:
        m_state->onConnectPressed();
        break;
    }
}

void DeviceScreen::redraw()
{
    // The spinner also covers disconnecting, but the label does not: connectAction() looks only at
    // connecting and connected, so the button goes on saying DISCONNECT until the link is reported
    // down.
    const bool busy = m_state->isConnecting() || m_state->isDisconnecting();
    m_connectSpinner->setVisible(busy);
    switch (m_state->connectAction()) {
    case DeviceScreenState::ConnectAction::Cancel:
        m_connect->setText(QStringLiteral("CANCEL"));
        break;
    case DeviceScreenState::ConnectAction::Disconnect:
        m_connect->setText(QStringLiteral("DISCONNECT"));
        break;
    case DeviceScreenState::ConnectAction::Connect:
        m_connect->setText(QStringLiteral("CONNECT"));
        break;
    }
    // The label changes with the action, so the accessible name has to be set again each time.
    m_connect->setAccessibleName(m_connect->text());
    const bool connected = m_state->isConnected();
    m_mark->setPixmap(Icons::pixmap(connected ? QStringLiteral("bluetooth_connected")
                                              : QStringLiteral("bluetooth_disabled"),
                                    QColor(0x424242), 24));
    // The state keeps its last reading after a disconnect, so the connection is tested as well.
    // has_value() must hold before the dereference below; a reading of -60 shows as "-60 dBm".
    const bool showRssi = connected && m_state->rssi().has_value();
    m_rssi->setText(showRssi ? QString::number(*m_state->rssi()) + QStringLiteral(" dBm") : QString());
    m_stateText->setText(QStringLiteral("Device is ") + (connected ? QStringLiteral("connected") : QStringLiteral("disconnected"))
                         + QLatin1Char('.'));
    m_servicesSpinner->setVisible(m_state->isDiscoveringServices());
    // Button and spinner take turns, so discovery cannot be started by a click while it is
    // running.
    m_servicesButton->setVisible(!m_state->isDiscoveringServices());
    m_mtu->setText(QString::number(m_state->mtuSize()) + QStringLiteral(" bytes"));
    // Rebuilt from the state's list on each change, so the entries disappear here once the state
    // drops its services on a disconnect.
    m_services->clear();
    for (const BluetoothService &s : m_state->services()) {
        QString text = s.uuid;
        // The separator is also put in front of the first characteristic, as join() only places it
        // between entries. Service "A" with "B" and "C" gives three lines: "A", then "B" and "C"
        // indented by two blanks.
        if (!s.characteristicUuids.isEmpty())
            text += QStringLiteral("\n  ") + s.characteristicUuids.join(QStringLiteral("\n  "));
        auto *item = new QListWidgetItem(text, m_services);
        // Assistive tools get the service's UUID alone instead of the whole multi-line text.
        item->setData(Qt::AccessibleTextRole, s.uuid);
    }
}
