#include "SnackBar.h"

#include "MyApp.h"
#include "ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QTimer>

namespace {

constexpr int kShowMs = 3000;
constexpr int kGap = 2; // between stacked bars, so two notes never read as one

class SnackBarLabel : public QLabel
{
public:
    SnackBarLabel(QWidget *host, const QString &text, SnackTone tone, const QString &slot) : QLabel(host)
    {
        const bool success = tone == SnackTone::Success;
        static qint64 order = 0;
        setObjectName(QStringLiteral("SnackBar"));
        setWordWrap(true);
        setMargin(14);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setProperty("success", success);
        setProperty("snackOrder", ++order);
        setProperty("snackSlot", slot);
        setProperty("passing", tone == SnackTone::Passing);
        const QString colour = tone == SnackTone::Success   ? QStringLiteral("#1976D2")
                               : tone == SnackTone::Passing ? QStringLiteral("#455A64")
                                                            : QStringLiteral("#D32F2F");
        setStyleSheet(QStringLiteral("QLabel#SnackBar { background: %1; color: white; font-size: 16pt; }").arg(colour));
        setText(text);
        hide();
    }
    bool success() const { return property("success").toBool(); }
    QString slot() const { return property("snackSlot").toString(); }
    // Tall enough for every line the message wraps to at `width`.
    int heightAt(int width)
    {
        // Its style sheet's font first: measured in the default font, a
        // message that wraps would get the height of one line and lose the rest.
        ensurePolished();
        const int h = heightForWidth(width);
        return h > 0 ? h : sizeHint().height();
    }
};

// The notes of one window, oldest first; lives as the window's child.
class SnackStack : public QObject
{
public:
    static SnackStack *of(QWidget *host)
    {
        for (QObject *child : host->children())
            if (child->objectName() == QLatin1String("SnackStack"))
                return static_cast<SnackStack *>(child);
        return new SnackStack(host);
    }

    void add(const QString &message, SnackTone tone, const QString &slot)
    {
        // The same note again: one bar, at the bottom, with its time anew;
        // a note of a slot replaces the one before.
        const bool success = tone == SnackTone::Success;
        for (const auto &list : {m_shown, m_waiting})
            for (SnackBarLabel *bar : list)
                if (bar && ((bar->text() == message && bar->success() == success)
                            || (!slot.isEmpty() && bar->slot() == slot)))
                    drop(bar);
        m_waiting.append(new SnackBarLabel(m_host, message, tone, slot));
        showWaiting();
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == m_host && e->type() == QEvent::Resize)
            showWaiting();
        return false;
    }

private:
    explicit SnackStack(QWidget *host) : QObject(host), m_host(host)
    {
        setObjectName(QStringLiteral("SnackStack"));
        host->installEventFilter(this);
    }

    // On the part of the window the screen shows, not below its edge.
    QRect seenArea() const
    {
        QRect seen = m_host->rect();
        if (m_host->isVisible()) {
            const QRect area = screenfit::visibleArea(m_host);
            seen = seen.intersected(QRect(m_host->mapFromGlobal(area.topLeft()), area.size()));
            if (seen.isEmpty())
                seen = m_host->rect();
        }
        return seen;
    }

    void drop(SnackBarLabel *bar)
    {
        m_shown.removeAll(bar);
        m_waiting.removeAll(bar);
        bar->hide();
        bar->deleteLater();
    }

    // Moves waiting notes onto the stack while it stays within half the
    // window (the first always shows), then lays the stack out.
    void showWaiting()
    {
        const auto gone = [](const QPointer<SnackBarLabel> &p) { return p.isNull(); };
        m_shown.removeIf(gone);
        m_waiting.removeIf(gone);
        const QRect seen = seenArea();
        int used = 0;
        for (SnackBarLabel *bar : std::as_const(m_shown))
            used += bar->heightAt(seen.width()) + kGap;
        while (!m_waiting.isEmpty()) {
            SnackBarLabel *next = m_waiting.first();
            const int h = next->heightAt(seen.width());
            if (!m_shown.isEmpty() && used + h > seen.height() / 2)
                break;
            m_waiting.removeFirst();
            m_shown.append(next);
            used += h + kGap;
            QPointer<SnackBarLabel> guard(next);
            QTimer::singleShot(kShowMs, next, [this, guard] {
                if (guard) {
                    drop(guard);
                    showWaiting();
                }
            });
        }
        place(seen);
    }

    // The newest at the bottom, each older one above it.
    void place(const QRect &seen)
    {
        int bottom = seen.bottom() + 1;
        for (qsizetype i = m_shown.size() - 1; i >= 0; --i) {
            SnackBarLabel *bar = m_shown.at(i);
            const int h = bar->heightAt(seen.width());
            bar->setGeometry(seen.left(), bottom - h, seen.width(), h);
            bar->show();
            bar->raise();
            bottom -= h + kGap;
        }
    }

    QWidget *m_host;
    QList<QPointer<SnackBarLabel>> m_shown;   // oldest first
    QList<QPointer<SnackBarLabel>> m_waiting; // in the order they came
};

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
    SnackStack::of(host)->add(message, success ? SnackTone::Success : SnackTone::Error, {});
}

void showSnackBarIn(QWidget *host, const QString &message, SnackTone tone, const QString &slot)
{
    if (host)
        SnackStack::of(host)->add(message, tone, slot);
}
