/*
 * Keeps a stack of pages in which the highest index is the top, and reports a page's leaving
 * through routeEnded. The methods here that add a page go through push(), and those that take one
 * away go through removePage(), so showing, deletion and the signal each have one place.
 * pushForResult() turns that signal into something a coroutine can await, with one helper object
 * for each awaited page.
 */
#include "Navigator.h"

#include <QDialog>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <qcorosignal.h>

Navigator::Navigator(QWidget *parent) : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("navigator"));
}

void Navigator::push(QWidget *page, Transition transition, int durationMs)
{
    if (!page)
        return;
    setCurrentIndex(addWidget(page));
    page->setFocus();
    if (transition == Transition::Fade) {
        auto *effect = new QGraphicsOpacityEffect(page);
        effect->setOpacity(0.0);
        page->setGraphicsEffect(effect);
        auto *anim = new QPropertyAnimation(effect, "opacity", page);
        anim->setDuration(durationMs);
        anim->setStartValue(0.0);
        anim->setEndValue(1.0);
        anim->setEasingCurve(QEasingCurve::OutCubic);
        QPointer<QWidget> guard(page);
        connect(anim, &QPropertyAnimation::finished, page, [guard] {
            if (guard)
                guard->setGraphicsEffect(nullptr); // effects cost on every paint
        });
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    } else if (transition == Transition::Slide) {
        auto *anim = new QPropertyAnimation(page, "pos", page);
        anim->setDuration(durationMs);
        // In a navigator 800 wide the page travels from x = 800 to x = 0.
        anim->setStartValue(QPoint(width(), 0));
        anim->setEndValue(QPoint(0, 0));
        anim->setEasingCurve(QEasingCurve::OutCubic);
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

bool Navigator::pop(const QVariant &result)
{
    if (!canPop())
        return false;
    removePage(top(), result);
    return true;
}

void Navigator::replace(QWidget *page)
{
    if (!page)
        return;
    QWidget *old = top();
    // The new page goes in before the old one leaves, so the stack is not empty in between and a
    // sole page can be replaced, though pop() would refuse it.
    push(page);
    if (old)
        removePage(old, {});
}

bool Navigator::pushNamed(const QString &name)
{
    const auto it = m_routes.constFind(name);
    // An empty factory counts as an unknown name: calling an empty std::function would throw.
    if (it == m_routes.constEnd() || !*it)
        return false;
    push((*it)());
    return true;
}

bool Navigator::replaceNamed(const QString &name)
{
    const auto it = m_routes.constFind(name);
    if (it == m_routes.constEnd() || !*it)
        return false;
    replace((*it)());
    return true;
}

void Navigator::setRoute(const QString &name, Factory factory) { m_routes.insert(name, std::move(factory)); }

void Navigator::setRoot(QWidget *page)
{
    if (!page)
        return;
    // The new page lands at index `old`. With three pages it takes index 3, then 2, 1 and 0 are
    // removed; going downwards keeps the lower indexes valid.
    const int old = count();
    push(page);
    for (int i = old - 1; i >= 0; --i)
        removePage(widget(i), {});
}

QWidget *Navigator::top() const { return count() ? widget(count() - 1) : nullptr; }

void Navigator::removePage(QWidget *page, const QVariant &result)
{
    // removeWidget() neither hides nor deletes the page, so both are done here. Deletion waits for
    // the event loop, which keeps the pointer valid for slots that routeEnded calls directly.
    removeWidget(page);
    if (count())
        setCurrentIndex(count() - 1);
    page->hide();
    page->deleteLater();
    emit routeEnded(page, result);
}

namespace {

// Tells once that one page's route ended. Awaiting routeEnded itself in a loop
// left a queued resume aimed at an awaiter already gone whenever two pages
// ended in one go (a pop after a pop, setRoot over a stack): the app then
// wrote into freed memory.
class RouteEnd : public QObject
{
    Q_OBJECT
public:
    RouteEnd(Navigator *nav, QWidget *page) : QObject(nav)
    {
        // `page` is only compared, not dereferenced, so it may already be deleted.
        connect(nav, &Navigator::routeEnded, this, [this, page](QWidget *ended, const QVariant &result) {
            if (ended != page || m_told)
                return;
            m_told = true;
            emit ended_(result);
        });
    }

signals:
    void ended_(const QVariant &result);

private:
    bool m_told = false;
};

} // namespace

QCoro::Task<QVariant> Navigator::pushForResult(QWidget *page, Transition transition, int durationMs)
{
    // A child of the navigator, so it can go away with it during the wait; the QPointer then reads
    // null.
    QPointer<RouteEnd> end = new RouteEnd(this, page);
    push(page, transition, durationMs);
    auto told = qCoro(end.data(), &RouteEnd::ended_);
    const QVariant result = co_await std::move(told);
    if (end)
        end->deleteLater();
    co_return result;
}

Navigator *Navigator::of(const QWidget *w)
{
    // The search starts at the parent: for a navigator it finds an enclosing one, not itself.
    for (QWidget *p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto *n = qobject_cast<Navigator *>(p))
            return n;
    return nullptr;
}

void closeRoute(QWidget *control, const QVariant &result)
{
    // Whichever comes first on the way up decides. A dialog is rejected and `result` is dropped; a
    // page gets `result`, but only while it is on top, since pop() would otherwise end another
    // page's route.
    for (QWidget *w = control; w; w = w->parentWidget()) {
        if (auto *dialog = qobject_cast<QDialog *>(w)) {
            dialog->reject();
            return;
        }
        if (auto *nav = qobject_cast<Navigator *>(w->parentWidget())) {
            if (nav->top() == w)
                nav->pop(result);
            return;
        }
    }
}

#include "Navigator.moc"
