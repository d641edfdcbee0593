/*
 * Keeps the two print paths as preference text, converts them to and from PrinterPath for the
 * dialog, and writes them back on save.
 */
#include "PrinterSettingDialogState.h"

#include "shell/AppSetting.h"
#include "shell/PreferenceStore.h"

#include <QDebug>

PrinterSettingDialogState::PrinterSettingDialogState(QObject *parent)
    : QObject(parent)
{
}

PrinterPath PrinterSettingDialogState::pathOf(const QString &text)
{
    // Anything but "NETWORK", an unset preference included, counts as local.
    return text == QLatin1String("NETWORK") ? PrinterPath::network : PrinterPath::local;
}

QString PrinterSettingDialogState::textOf(PrinterPath path)
{
    return path == PrinterPath::network ? QStringLiteral("NETWORK") : QStringLiteral("LOCAL");
}

void PrinterSettingDialogState::doInitial()
{
    const PreferenceStore s;
    m_orderPathText = s.get(prefs::PrintOrderPath);
    m_receiptPathText = s.get(prefs::PrintReceiptPath);
    m_loaded = true;
    emit pathsChanged();
}

void PrinterSettingDialogState::setOrderPath(PrinterPath p)
{
    m_orderPathText = textOf(p);
    qDebug().noquote() << m_orderPathText;
    emit pathsChanged();
}

void PrinterSettingDialogState::setReceiptPath(PrinterPath p)
{
    m_receiptPathText = textOf(p);
    qDebug().noquote() << m_receiptPathText;
    emit pathsChanged();
}

QCoro::Task<bool> PrinterSettingDialogState::doSavePref()
{
    // Before doInitial() both texts are still empty, and saving them would wipe the stored paths.
    if (!m_loaded)
        co_return false;
    PreferenceStore s;
    s.set(prefs::PrintOrderPath, m_orderPathText);
    s.set(prefs::PrintReceiptPath, m_receiptPathText);
    // Waits for the disk result before the application settings are loaded again; the save
    // succeeds only if both steps do.
    const bool stored = co_await s.onDisk();
    if (!stored)
        co_return false;
    co_return appSetting.loadSystemConfig();
}
