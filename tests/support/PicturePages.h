/*
 * Draws one PNG when constructed, then serves it over HTTP from a free loopback port. A
 * connection's incoming bytes go to a single routine that picks page, picture or 404 from the path
 * alone and then closes. It all runs on the event loop, so a test has to keep that loop turning
 * while it waits for a reply.
 */
#pragma once
// A small local stand-in for a web image search: a results page with two
// pictures ("pick" is served, "other" is missing) and the picture itself;
// it remembers the paths asked for.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QHostAddress>
#include <QImage>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

namespace brontel::test {

class PicturePages
{
public:
    QByteArray picture;
    QList<QByteArray> paths;

    PicturePages()
    {
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(QColor(30, 120, 60));
        // The buffer writes into `picture` itself, so that member ends up holding the encoded PNG
        // bytes, not pixels.
        QBuffer b(&picture);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "PNG");
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection())
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { answer(s); });
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

private:
    void answer(QTcpSocket *s)
    {
        const QByteArray head = s->readAll();
        // "GET /search?q=a HTTP/1.1" gives "/search?q=a"; without a space value(1) is empty, which
        // ends as a 404.
        const QByteArray path = head.split(' ').value(1);
        paths << path;
        QByteArray body, type;
        // A prefix match, because the search path may carry a query string.
        if (path.startsWith("/search")) {
            type = "text/html; charset=utf-8";
            body = "<html><body><p>results</p>"
                   "<img id='pick' src='/pic.png' width='120' height='90'>"
                   "<img id='other' src='/missing.png' width='120' height='90'>"
                   "</body></html>";
        } else if (path == "/pic.png") {
            type = "image/png";
            body = picture;
        }
        // An empty body is what marks a path as unknown, as with /missing.png.
        const QByteArray status = body.isEmpty() ? "404 Not Found" : "200 OK";
        s->write("HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: "
                 + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        // Closes only after the bytes written above have gone out.
        s->disconnectFromHost();
    }
    QTcpServer m_server;
};

} // namespace brontel::test
