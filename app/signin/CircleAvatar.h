#pragma once
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QNetworkReply;

// A round picture: a remote one when its address loads, otherwise the
// fallback (an asset, or a drawn silhouette when the asset is missing).
class CircleAvatar : public QWidget
{
    Q_OBJECT
public:
    explicit CircleAvatar(int diameter, QWidget *parent = nullptr);
    ~CircleAvatar() override;

    void setFallback(const QPixmap &pixmap);
    // "" shows the fallback; anything else is fetched over HTTP.
    void setAddress(const QString &address);
    QString address() const { return m_address; }
    bool showsRemotePicture() const { return !m_remote.isNull(); }
    void setBorder(int width) { m_border = width; update(); }

    QSize sizeHint() const override { return {m_diameter, m_diameter}; }

signals:
    void pictureLoaded(bool ok);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    int m_diameter;
    int m_border = 0;
    QString m_address;
    QPixmap m_fallback;
    QPixmap m_remote;
    QPointer<QNetworkReply> m_reply;
};

// An application picture by its asset path ("assets/images/x.png"); a null
// pixmap when the build carries no such asset.
QPixmap assetPixmap(const QString &assetPath);
