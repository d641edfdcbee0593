#pragma once
#include <QHash>
#include <QPointer>
#include <QStackedWidget>
#include <QVariant>
#include <functional>

#include <qcorotask.h>

// The app frame's page stack. The top page is the visible one; a page that
// leaves the stack (pop, replace) is deleted later and ends its route.
class Navigator : public QStackedWidget
{
    Q_OBJECT
public:
    using Factory = std::function<QWidget *()>;
    // How a pushed page comes in: at once, fading in, or sliding in from the end.
    enum class Transition { None, Fade, Slide };

    explicit Navigator(QWidget *parent = nullptr);

    void push(QWidget *page, Transition transition = Transition::None, int durationMs = 300);
    // Ends the top page's route with `result`; the first page is never popped.
    bool pop(const QVariant &result = {});
    // Puts `page` in place of the top page (whose route ends with no result).
    void replace(QWidget *page);
    // Pushes a fresh page of a named route; false for an unknown name.
    bool pushNamed(const QString &name);
    bool replaceNamed(const QString &name);
    void setRoute(const QString &name, Factory factory);
    // Replaces the whole stack with one page.
    void setRoot(QWidget *page);

    QWidget *top() const;
    int depth() const { return count(); }
    bool canPop() const { return count() > 1; }

    // Pushes `page` and completes when its route ends, with the value it was
    // popped with (an invalid QVariant when it closed without one).
    QCoro::Task<QVariant> pushForResult(QWidget *page, Transition transition = Transition::None,
                                        int durationMs = 300);

    // The navigator holding `w` (its nearest enclosing one).
    static Navigator *of(const QWidget *w);

signals:
    void routeEnded(QWidget *page, const QVariant &result);

private:
    void removePage(QWidget *page, const QVariant &result);
    QHash<QString, Factory> m_routes;
};

// Closes the topmost route that holds `control`, with no result: the dialog
// it sits in, else the page of its navigator.
void closeRoute(QWidget *control, const QVariant &result = {});
