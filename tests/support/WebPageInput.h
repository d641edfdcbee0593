#pragma once
// A page of the web module used as a person would: scripts only read the
// page; taps go as mouse clicks through the widget that takes the view's
// input. Links nothing of the web engine, so a test using it loads the engine
// the way the app does, through the module.
#include "shell/WebModule.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QTest>
#include <QWidget>

#include <memory>
#include <optional>

namespace brontel::test {

// The script's result, waited for through the event loop; invalid when none came in time.
inline QVariant pageValue(WebView *page, const QString &script, int timeoutMs = 30000)
{
    auto result = std::make_shared<std::optional<QVariant>>();
    page->runJavaScript(script, [result](const QVariant &v) { *result = v; });
    QElapsedTimer t;
    t.start();
    while (!result->has_value() && t.elapsed() < timeoutMs)
        QTest::qWait(20);
    return result->value_or(QVariant());
}

// Waits until the document has finished loading and has an element `id`.
inline bool waitForElement(WebView *page, const QString &id, int timeoutMs)
{
    const QString script =
        QStringLiteral("document.readyState === 'complete' && !!document.getElementById('%1')").arg(id);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        if (pageValue(page, script, int(timeoutMs - t.elapsed())).toBool())
            return true;
        QTest::qWait(100);
    }
    return false;
}

// The widget that takes the view's mouse and keys (the engine hands it over
// once the page has a renderer).
inline QWidget *inputWidget(WebView *page)
{
    QWidget *view = page->widget();
    return view->focusProxy() ? view->focusProxy() : view;
}

// Clicks the middle of element `id` with the left button; false when the page has no such element.
inline bool clickElement(WebView *page, const QString &id)
{
    const QVariantList centre =
        pageValue(page, QStringLiteral("(function () { var e = document.getElementById('%1'); if (!e) return null;"
                                       " var b = e.getBoundingClientRect();"
                                       " return [b.left + b.width / 2, b.top + b.height / 2]; })()")
                            .arg(id))
            .toList();
    if (centre.size() != 2)
        return false;
    const QPoint at(qRound(centre.at(0).toDouble()), qRound(centre.at(1).toDouble()));
    QWidget *target = inputWidget(page);
    QTest::mouseMove(target, at);
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    return true;
}

} // namespace brontel::test
