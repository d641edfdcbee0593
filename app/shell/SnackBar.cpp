#include "SnackBar.h"

#include "MyApp.h"
#include "ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace {

// Keeps the bar at the bottom of its window across resizes.
class SnackBarLabel : public QLabel
{
public:
    explicit SnackBarLabel(QWidget *host) : QLabel(host)
    {
        setObjectName(QStringLiteral("SnackBar"));
        setWordWrap(true);
        setMargin(14);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setStyleSheet(QStringLiteral("QLabel#SnackBar { background: #D32F2F; color: white; font-size: 16pt; }"));
        host->installEventFilter(this);
    }
    void place()
    {
        QWidget *host = parentWidget();
        // On the part of the window the screen shows, not below its edge.
        QRect seen = host->rect();
        if (host->isVisible()) {
            const QRect area = screenfit::visibleArea(host);
            seen = seen.intersected(QRect(host->mapFromGlobal(area.topLeft()), area.size()));
            if (seen.isEmpty())
                seen = host->rect();
        }
        const int w = seen.width();
        const int h = heightForWidth(w) > 0 ? heightForWidth(w) : sizeHint().height();
        setGeometry(seen.left(), seen.bottom() + 1 - h, w, h);
        raise();
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == parentWidget() && e->type() == QEvent::Resize)
            place();
        return false;
    }
};

QPointer<SnackBarLabel> g_current;

QWidget *hostFor(QWidget *context)
{
    if (context && context->window())
        return context->window();
    if (MyApp::instance())
        return MyApp::instance();
    return QApplication::activeWindow();
}

} // namespace

void showSnackBar(QWidget *context, const QString &message)
{
    QWidget *host = hostFor(context);
    if (!host)
        return;
    if (g_current)
        g_current->deleteLater();
    auto *bar = new SnackBarLabel(host);
    bar->setText(message);
    bar->place();
    bar->show();
    g_current = bar;
    QTimer::singleShot(3000, bar, [bar] { bar->deleteLater(); });
}
