/*
 * Builds a settings page that shows the device identifier and lets the user edit the cloud
 * identifier. The constructor lays out a title bar and a scrolling card, then doInitial() copies
 * the values held by appSetting into members and widgets. Saving writes the preferences, reloads
 * appSetting from them and replaces the page with a new LoginScreen. Going back makes the same
 * replacement without writing, so unsaved edits are dropped.
 */
#include "ServerSetting.h"

#include "LoginScreen.h"
#include "shell/AppSetting.h"
#include "shell/BackgroundMenu.h"
#include "shell/DynamicThemeManager.h"
#include "shell/Icons.h"
#include "shell/Navigator.h"
#include "shell/PreferenceStore.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The page's own plain notice (not the red failure bar).
void plainNotice(QWidget *page, const QString &text, int ms)
{
    // Parented to the window and not the page, so the notice spans the full window width and does
    // not depend on the page's lifetime.
    auto *label = new QLabel(text, page->window());
    label->setObjectName(QStringLiteral("plainSnackBar"));
    label->setStyleSheet(QStringLiteral("background: #323232; color: white; padding: 12px; font-size: 12pt;"));
    label->adjustSize();
    QWidget *w = page->window();
    // Needs adjustSize() first, as the label's height sets its top edge: in a window 800 high, a
    // label 44 high starts at y = 756.
    label->setGeometry(0, w->height() - label->height(), w->width(), label->height());
    label->show();
    label->raise();
    // The label is the timer's context object, so nothing fires if the window has already
    // destroyed it.
    QTimer::singleShot(ms, label, &QObject::deleteLater);
}
} // namespace

ServerSetting::ServerSetting(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ServerSetting"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *bar = new QWidget(this);
    bar->setAutoFillBackground(true);
    auto paintBar = [bar] {
        bar->setStyleSheet(QStringLiteral("background: %1;").arg(DynamicThemeManager::instance().colors().primary.name()));
    };
    // Painted once by hand, because the signal connected next reports only later theme changes.
    // With bar as that connection's context, the lambda stops being called once the bar is gone.
    paintBar();
    connect(&DynamicThemeManager::instance(), &DynamicThemeManager::changed, bar, paintBar);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(8, 6, 8, 6);
    auto *back = new QToolButton(bar);
    back->setObjectName(QStringLiteral("backButton"));
    back->setAutoRaise(true);
    back->setIcon(Icons::icon(QStringLiteral("arrow_back"), Qt::white, 24));
    back->setIconSize(QSize(24, 24));
    back->setToolTip(qtTrId("shell.Back"));
    // The button shows only an icon, so the tooltip text also serves as its name for screen
    // readers.
    back->setAccessibleName(back->toolTip());
    connect(back, &QToolButton::clicked, this, &ServerSetting::goBack);
    auto *title = new QLabel(qtTrId("app.ServerSetting"), bar);
    title->setStyleSheet(QStringLiteral("color: white; font-size: 16pt; font-weight: bold;"));
    auto *save = new QToolButton(bar);
    save->setObjectName(QStringLiteral("saveButton"));
    save->setAutoRaise(true);
    save->setIcon(Icons::icon(QStringLiteral("save"), Qt::white, 24));
    save->setIconSize(QSize(24, 24));
    save->setToolTip(qtTrId("app.Save"));
    save->setAccessibleName(save->toolTip());
    connect(save, &QToolButton::clicked, this, &ServerSetting::saveSetting);
    barLayout->addWidget(back);
    // The stretch of 1 gives the title all spare width, which keeps the save button at the right
    // edge.
    barLayout->addWidget(title, 1);
    barLayout->addWidget(save);
    outer->addWidget(bar);

    auto *content = new QWidget;
    auto *contentLayout = new QVBoxLayout(content);
    auto *card = new QFrame(content);
    card->setObjectName(QStringLiteral("serverCard"));
    // The selector names this one object, so the labels and the field inside do not inherit the
    // rounded background.
    card->setStyleSheet(QStringLiteral("QFrame#serverCard { background: rgba(255,255,255,220); border-radius: 20px; }"));
    card->setMinimumWidth(80);
    card->setMaximumWidth(380);
    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(16, 16, 16, 16);
    auto *deviceRow = new QHBoxLayout;
    m_device = new QLabel(card);
    m_device->setObjectName(QStringLiteral("deviceRow"));
    m_device->setStyleSheet(QStringLiteral("font-size: 12pt;"));
    m_device->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *copy = new QToolButton(card);
    copy->setObjectName(QStringLiteral("copyButton"));
    copy->setText(qtTrId("app.Copy"));
    copy->setToolTip(qtTrId("app.Copied"));
    copy->setAccessibleName(copy->toolTip());
    connect(copy, &QToolButton::clicked, this, &ServerSetting::copyDeviceId);
    deviceRow->addWidget(m_device, 1);
    deviceRow->addWidget(copy);
    cardLayout->addLayout(deviceRow);
    auto *cloudLabel = new QLabel(qtTrId("app.CloudID"), card);
    m_cloudField = new QLineEdit(card);
    m_cloudField->setObjectName(QStringLiteral("cloudIdField"));
    m_cloudField->setPlaceholderText(qtTrId("app.CloudID"));
    m_cloudField->setMinimumWidth(80);
    m_cloudField->setMaximumWidth(280);
    m_cloudField->setMaximumHeight(50);
    m_cloudField->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #9E9E9E; border-radius: 8px; padding: 6px; }"));
    cardLayout->addWidget(cloudLabel);
    cardLayout->addWidget(m_cloudField);
    contentLayout->addWidget(card, 0, Qt::AlignHCenter);
    contentLayout->addStretch();
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    // The scroll area takes ownership of content, which was created without a parent. Its layout
    // is already in place here, as QScrollArea requires for the widget to be sized properly.
    scroll->setWidget(content);
    outer->addWidget(new BackgroundMenu(scroll, this), 1);

    // Comes last because it writes into m_cloudField and m_device, which must exist by now.
    doInitial();
}

void ServerSetting::doInitial()
{
    // Refreshes appSetting before copying from it, so the page starts from the loaded
    // configuration and not from values left in memory.
    appSetting.loadSystemConfig();
    m_serverName = appSetting.serverName;
    m_cloudID = appSetting.cloudID;
    m_deviceID = appSetting.deviceID;
    m_cloudField->setText(m_cloudID);
    m_device->setText(qtTrId("app.DeviceID") + QStringLiteral(": ") + m_deviceID);
}

void ServerSetting::copyDeviceId()
{
    // A blank identifier leaves the clipboard as it was and shows no notice. The trim is only for
    // this test; the identifier is copied untrimmed.
    if (m_deviceID.trimmed().isEmpty())
        return;
    QApplication::clipboard()->setText(m_deviceID);
    plainNotice(this, qtTrId("app.Copied"), 1500);
}

void ServerSetting::saveSetting()
{
    // Stored as typed: the service decides what a cloud identifier may be.
    m_cloudID = m_cloudField->text();
    {
        PreferenceStore store;
        // The page has no field for the server name, so the value read by doInitial() is written
        // back unchanged.
        store.set(prefs::ServerName, m_serverName);
        store.set(prefs::CloudID, m_cloudID);
    }
    // Runs after the inner block has destroyed the store object, and before the new LoginScreen is
    // built, so that screen is created with appSetting already reloaded.
    appSetting.loadSystemConfig();
    if (Navigator *nav = Navigator::of(this))
        nav->replace(new LoginScreen);
}

void ServerSetting::goBack()
{
    // Without an enclosing Navigator nothing happens and the page stays up.
    if (Navigator *nav = Navigator::of(this))
        nav->replace(new LoginScreen);
}
