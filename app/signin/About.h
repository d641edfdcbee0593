#pragma once
#include <QCoro/QCoroTask>
#include <QDialog>

class QLabel;
class QScrollArea;
class QVBoxLayout;

// What the About dialog shows of the application and the terminal.
struct AboutDeviceData {
    QString appVersion;
    QString buildNumber;
    QString osName;
    QString deviceName;
    QString deviceId;

    // Never fails: what the platform cannot say shows as "-".
    static QCoro::Task<AboutDeviceData> load();
    // Upper case, letters and digits only, at most 20 characters.
    static QString normalizeId(const QString &text);
};

// The About dialog: name, picture, version, build, OS, device and its id.
class About : public QDialog
{
    Q_OBJECT
public:
    explicit About(QWidget *parent = nullptr);

    bool loaded() const { return m_loaded; }
    QScrollArea *body() const { return m_scroll; }
    // Rows as shown (label, value), for checks.
    QList<QPair<QString, QString>> rows() const { return m_rows; }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QCoro::Task<> loadData();
    void buildInfoCard(const AboutDeviceData &d);

    bool m_loaded = false;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_bodyLayout = nullptr;
    QWidget *m_loading = nullptr;
    QList<QPair<QString, QString>> m_rows;
};
