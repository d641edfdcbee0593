#pragma once
#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

// Sets the terminal's cloud identifier and shows its device identifier.
// Reachable before sign-in; both ways out open a new sign-in screen.
class ServerSetting : public QWidget
{
    Q_OBJECT
public:
    explicit ServerSetting(QWidget *parent = nullptr);

    QString serverName() const { return m_serverName; }
    QString cloudID() const { return m_cloudID; }
    QString deviceID() const { return m_deviceID; }

    void copyDeviceId();
    void saveSetting();
    void goBack();

private:
    void doInitial();

    QString m_serverName;
    QString m_cloudID;
    QString m_deviceID;
    QLineEdit *m_cloudField = nullptr;
    QLabel *m_device = nullptr;
};
