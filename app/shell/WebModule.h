#pragma once
// The web engine module's interface: embedded web views for the few pages
// that show one. Header only, so the module needs nothing of the app.

#include <QObject>
#include <QUrl>
#include <QVariant>

#include <functional>

class QWidget;

class WebView
{
public:
    struct Hooks
    {
        // Whether the page may follow a link; empty: every link.
        std::function<bool(const QUrl &)> acceptNavigation;
        std::function<void()> loadStarted;
        std::function<void(int)> loadProgress;
        std::function<void(bool)> loadFinished;
    };

    virtual ~WebView() = default;
    // The view itself; the view goes with it.
    virtual QWidget *widget() = 0;
    virtual void load(const QUrl &url) = 0;
    // `done` gets the script's result later, through the event loop.
    virtual void runJavaScript(const QString &script, std::function<void(const QVariant &)> done) = 0;
};

class WebModule
{
public:
    virtual ~WebModule() = default;
    // A view as a child of `parent`.
    virtual WebView *createView(QWidget *parent, WebView::Hooks hooks) = 0;
};

#define BrontelWebModule_iid "org.brontel.WebModule/1.0"
Q_DECLARE_INTERFACE(WebModule, BrontelWebModule_iid)

namespace webpages {
// The web module's name for modules::get.
inline const QString moduleName = QStringLiteral("web");
} // namespace webpages
