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
    SnackBarLabel(QWidget *host, bool success) : QLabel(host)
    {
        setObjectName(QStringLiteral("SnackBar"));
        setWordWrap(true);
        setMargin(14);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setProperty("success", success);
        setStyleSheet(QStringLiteral("QLabel#SnackBar { background: %1; color: white; font-size: 16pt; }")
                          .arg(success ? QStringLiteral("#1976D2") : QStringLiteral("#D32F2F")));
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
        // Its style sheet's font first: measured in the default font, a
        // message that wraps would get the height of one line and lose the rest.
        ensurePolished();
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

QWidget *snackHostFor(QWidget *context)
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
    showSnackBar(context, message, false);
}

void showSnackBar(QWidget *context, const QString &message, bool success)
{
    QWidget *host = snackHostFor(context);
    if (!host)
        return;
    if (g_current)
        g_current->deleteLater();
    auto *bar = new SnackBarLabel(host, success);
    bar->setText(message);
    bar->place();
    bar->show();
    g_current = bar;
    QTimer::singleShot(3000, bar, [bar] { bar->deleteLater(); });
}
