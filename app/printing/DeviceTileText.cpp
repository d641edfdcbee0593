/*
 * Supplies what the picker's pages have in common: the label text for a device and the frame of a
 * full-size modal page.
 */
#include "DeviceTileText.h"

#include "shell/PageTitleBar.h"
#include "shell/PreferenceStore.h"

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

QString deviceTileName(const BluetoothDevice &device)
{
    return device.advName.isEmpty() ? QStringLiteral("-") : device.advName;
}

QLabel *deviceTileLabel(const BluetoothDevice &device, QWidget *parent)
{
    const bool chosen = prefs::get(prefs::MacAddress) == device.remoteId;
    // A nameless device "X" gives "-" above "X"; if it is the chosen one, the check goes before
    // the dash.
    QString text = deviceTileName(device) + QLatin1Char('\n') + device.remoteId;
    if (chosen)
        text = QStringLiteral("✓ ") + text;
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("deviceText"));
    label->setStyleSheet(QStringLiteral("font-size: 13pt;"));
    return label;
}

QVBoxLayout *pickerPageLayout(QDialog *page, const QString &title)
{
    page->setModal(true);
    if (QWidget *parent = page->parentWidget())
        page->resize(parent->window()->size().expandedTo(QSize(360, 480)));
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new PageTitleBar(title, [page] { page->reject(); }, page));
    return outer;
}
