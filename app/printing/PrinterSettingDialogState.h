#pragma once
// The terminal's two print paths: where its orders and its receipts print.

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

enum class PrinterPath { local, network };

class PrinterSettingDialogState : public QObject
{
    Q_OBJECT
public:
    explicit PrinterSettingDialogState(QObject *parent = nullptr);

    static PrinterPath pathOf(const QString &text);
    static QString textOf(PrinterPath path);

    // Reads both preferences ("NETWORK" when unset).
    void doInitial();
    bool isLoaded() const { return m_loaded; }
    PrinterPath orderPath() const { return pathOf(m_orderPathText); }
    PrinterPath receiptPath() const { return pathOf(m_receiptPathText); }
    QString orderPathText() const { return m_orderPathText; }
    QString receiptPathText() const { return m_receiptPathText; }
    void setOrderPath(PrinterPath p);
    void setReceiptPath(PrinterPath p);
    // Stores both paths and reloads the settings object once they are on
    // disk; false when the paths were never read or the store could not be
    // written.
    QCoro::Task<bool> doSavePref();

signals:
    void pathsChanged();

private:
    QString m_orderPathText;
    QString m_receiptPathText;
    bool m_loaded = false;
};
