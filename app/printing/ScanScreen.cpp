#include "ScanScreen.h"

#include "shell/BackgroundMenu.h"
#include "shell/PageTitleBar.h"
#include "shell/SnackBar.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

ScanScreen::ScanScreen(QWidget *parent)
    : QDialog(parent)
    , m_state(new ScanScreenState(this))
{
    setObjectName(QStringLiteral("ScanScreen"));
    setModal(true);
    if (parent)
        resize(parent->window()->size().expandedTo(QSize(360, 480)));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *bar = new PageTitleBar(qtTrId("app.FindDevices"), [this] { reject(); }, this);
    outer->addWidget(bar);

    auto *body = new QWidget;
    auto *l = new QVBoxLayout(body);
    m_notice = new QLabel(body);
    m_notice->setObjectName(QStringLiteral("bluetoothNotice"));
    m_notice->setWordWrap(true);
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setStyleSheet(QStringLiteral("font-size: 14pt;"));
    m_scan = new QPushButton(qtTrId("app.Scan"), body);
    m_scan->setObjectName(QStringLiteral("scanButton"));
    m_scan->setAccessibleName(qtTrId("app.Scan"));
    m_list = new QListWidget(body);
    m_list->setObjectName(QStringLiteral("deviceList"));
    m_list->setAccessibleName(qtTrId("app.FindDevices"));
    m_list->setStyleSheet(QStringLiteral("QListWidget { background: rgba(255,255,255,230); font-size: 14pt; }"));
    l->addWidget(m_notice);
    l->addWidget(m_scan);
    l->addWidget(m_list, 1);
    outer->addWidget(new BackgroundMenu(body, this), 1);

    connect(m_scan, &QPushButton::clicked, this, [this] {
        if (m_state->isScanning())
            m_state->onStopPressed();
        else
            m_state->onScanPressed();
    });
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) { choose(m_list->row(item)); });
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { choose(m_list->row(item)); });
    connect(m_state, &ScanScreenState::scanResultsChanged, this, &ScanScreen::redraw);
    connect(m_state, &ScanScreenState::scanningChanged, this, [this](bool on) {
        m_scan->setText(on ? qtTrId("app.Stop") : qtTrId("app.Scan"));
        m_scan->setAccessibleName(m_scan->text());
    });
    connect(m_state, &ScanScreenState::failed, this, [this](const QString &message) { showSnackBar(this, message); });

    if (!ScanScreenState::hasAdapter()) {
        m_notice->setText(qtTrId("printsetup.NoBluetoothAdapter"));
        m_scan->setEnabled(false);
    } else {
        m_notice->hide();
    }
}

void ScanScreen::redraw()
{
    m_list->clear();
    for (const auto &d : m_state->scanResults()) {
        const QString name = d.name().isEmpty() ? QStringLiteral("-") : d.name();
        auto *item = new QListWidgetItem(name + QStringLiteral("\n") + ScanScreenState::addressOf(d));
        item->setData(Qt::AccessibleTextRole, name);
        m_list->addItem(item);
    }
}

void ScanScreen::choose(int row)
{
    if (row < 0 || row >= m_state->scanResults().size())
        return;
    m_state->onStopPressed();
    ScanScreenState::doSavePref(m_state->scanResults().at(row));
    accept();
}
