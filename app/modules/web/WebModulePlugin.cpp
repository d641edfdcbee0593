// The web engine behind WebModule, loaded only when a page needs a web view.
#include "shell/WebModule.h"

#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

namespace {

class FilteringPage : public QWebEnginePage
{
public:
    FilteringPage(std::function<bool(const QUrl &)> accept, QObject *parent)
        : QWebEnginePage(parent), m_accept(std::move(accept))
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        if (m_accept && !m_accept(url))
            return false;
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    }

private:
    std::function<bool(const QUrl &)> m_accept;
};

class ModuleWebView : public QWebEngineView, public WebView
{
public:
    ModuleWebView(QWidget *parent, Hooks hooks) : QWebEngineView(parent)
    {
        setPage(new FilteringPage(std::move(hooks.acceptNavigation), this));
        if (hooks.loadStarted)
            connect(this, &QWebEngineView::loadStarted, this, std::move(hooks.loadStarted));
        if (hooks.loadProgress)
            connect(this, &QWebEngineView::loadProgress, this, std::move(hooks.loadProgress));
        if (hooks.loadFinished)
            connect(this, &QWebEngineView::loadFinished, this, std::move(hooks.loadFinished));
    }

    QWidget *widget() override { return this; }
    void load(const QUrl &url) override { QWebEngineView::load(url); }
    void runJavaScript(const QString &script, std::function<void(const QVariant &)> done) override
    {
        if (done)
            page()->runJavaScript(script, std::move(done));
        else
            page()->runJavaScript(script);
    }
};

class WebModulePlugin : public QObject, public WebModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID BrontelWebModule_iid)
    Q_INTERFACES(WebModule)
public:
    // The engine's views share one GL context, which the engine's start-up
    // makes. Linked to the app, the engine runs it as the app starts; loaded
    // later as a module, its first view would crash on the missing context.
    // Called once the application exists, this public start-up runs the
    // engine's own at once (and warns that it came late), so the module makes
    // the context before any view and the app starts without GL.
    WebModulePlugin() { QtWebEngineQuick::initialize(); }

    WebView *createView(QWidget *parent, WebView::Hooks hooks) override
    {
        return new ModuleWebView(parent, std::move(hooks));
    }
};

} // namespace

#include "WebModulePlugin.moc"
