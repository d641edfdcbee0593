#include "PrinterSettingDialogState.h"

#include "shell/AppSetting.h"

#include <QDebug>
#include <QSettings>

PrinterSettingDialogState::PrinterSettingDialogState(QObject *parent)
    : QObject(parent)
{
}

PrinterPath PrinterSettingDialogState::pathOf(const QString &text)
{
    return text == QLatin1String("NETWORK") ? PrinterPath::network : PrinterPath::local;
}

QString PrinterSettingDialogState::textOf(PrinterPath path)
{
    return path == PrinterPath::network ? QStringLiteral("NETWORK") : QStringLiteral("LOCAL");
}

void PrinterSettingDialogState::doInitial()
{
    QSettings s;
    const QString network = QStringLiteral("NETWORK");
    m_orderPathText = s.value(QStringLiteral("PrintOrderPath"), network).toString();
    m_receiptPathText = s.value(QStringLiteral("PrintReceiptPath"), network).toString();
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

bool PrinterSettingDialogState::doSavePref()
{
    if (!m_loaded)
        return false;
    QSettings s;
    s.setValue(QStringLiteral("PrintOrderPath"), m_orderPathText);
    s.setValue(QStringLiteral("PrintReceiptPath"), m_receiptPathText);
    s.sync();
    if (s.status() != QSettings::NoError)
        return false;
    return appSetting.loadSystemConfig();
}
