#include "MyApp.h"

#include <QList>

#include "AppTheme.h"
#include "DynamicThemeManager.h"
#include "Icons.h"
#include "Navigator.h"
#include "ScreenFit.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace {
QPointer<MyApp> g_app;
MyApp::PageFactory g_firstPage;
MyApp::PageFactory g_homeRoute;
QList<std::function<void()>> g_signOutHooks;
bool g_sheetAfterFirstPaint = false;

QWidget *plainFirstPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("plainFirstPage"));
    auto *layout = new QVBoxLayout(page);
    auto *logo = new QLabel(page);
    logo->setPixmap(Icons::logo(160));
    logo->setAlignment(Qt::AlignCenter);
    auto *title = new QLabel(qtTrId("app.Title"), page);
    title->setAlignment(Qt::AlignCenter);
    QFont f = title->font();
    f.setPointSize(24);
    f.setWeight(QFont::DemiBold);
    title->setFont(f);
    layout->addStretch();
    layout->addWidget(logo);
    layout->addWidget(title);
    layout->addStretch();
    return page;
}
} // namespace

MyApp::MyApp(QWidget *parent) : QWidget(parent)
{
    g_app = this;
    setObjectName(QStringLiteral("MyApp"));
    setWindowTitle(QStringLiteral("Brontel"));
    // The icon (four sizes drawn, and on X sent to the server) is not part
    // of the first frame.
    afterFirstPaint([this] { setWindowIcon(Icons::logoIcon()); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_navigator = new Navigator(this);
    layout->addWidget(m_navigator);
    m_navigator->setRoute(QStringLiteral("/home"), [] { return g_homeRoute ? g_homeRoute() : plainFirstPage(); });
    connect(&DynamicThemeManager::instance(), &DynamicThemeManager::changed, this, &MyApp::onThemeChanged);
    if (g_sheetAfterFirstPaint) {
        AppTheme::applyPalette(DynamicThemeManager::instance().colors());
        afterFirstPaint([] { AppTheme::apply(DynamicThemeManager::instance().colors()); });
    } else {
        AppTheme::apply(DynamicThemeManager::instance().colors());
    }
    screenfit::install();
    if (QScreen *s = QGuiApplication::primaryScreen())
        setGeometry(s->availableGeometry());
}

MyApp::~MyApp() = default;

MyApp *MyApp::instance() { return g_app.data(); }

void MyApp::setFirstPageFactory(PageFactory factory) { g_firstPage = std::move(factory); }

void MyApp::setHomeRouteFactory(PageFactory factory) { g_homeRoute = std::move(factory); }

void MyApp::setStyleSheetAfterFirstPaint(bool after) { g_sheetAfterFirstPaint = after; }

void MyApp::addSignOutHook(std::function<void()> hook) { g_signOutHooks.append(std::move(hook)); }

void MyApp::signingOut()
{
    for (const auto &hook : g_signOutHooks)
        hook();
}

QMargins MyApp::pageInsets(const QMargins &ambient)
{
    return QMargins(ambient.left(), ambient.top(), ambient.right(), 0);
}

void MyApp::setAmbientInsets(const QMargins &ambient)
{
    const QMargins next = pageInsets(ambient);
    if (next == m_insets)
        return;
    m_insets = next;
    emit insetsChanged(m_insets);
}

void MyApp::showOnScreen()
{
    // Without a window manager "maximised" is only a wish: set the area too.
    if (QScreen *s = screen())
        setGeometry(s->availableGeometry());
    showMaximized();
}

void MyApp::start()
{
    m_navigator->setRoot(g_firstPage ? g_firstPage() : plainFirstPage());
}

void MyApp::afterFirstPaint(std::function<void()> job)
{
    if (m_painted) {
        QTimer::singleShot(0, this, std::move(job));
        return;
    }
    if (m_afterFirstPaint.isEmpty()) {
        // Any paint inside this window: the frame itself may get none, its
        // children covering it whole.
        qApp->installEventFilter(this);
        // A window never exposed (minimised, a display that paints nothing)
        // must not hold the start back for ever.
        QTimer::singleShot(kFirstPaintWaitMs, this, &MyApp::runAfterFirstPaint);
    }
    m_afterFirstPaint.append(std::move(job));
}

bool MyApp::eventFilter(QObject *o, QEvent *e)
{
    // The frame's paints and its flush to the screen all happen within this
    // turn of the event loop: a call queued now runs once the frame is out.
    if (!m_painted && e->type() == QEvent::Paint && o->isWidgetType()
        && static_cast<QWidget *>(o)->window() == this) {
        qApp->removeEventFilter(this);
        QTimer::singleShot(0, this, &MyApp::runAfterFirstPaint);
    }
    return QWidget::eventFilter(o, e);
}

void MyApp::runAfterFirstPaint()
{
    if (m_painted)
        return;
    m_painted = true;
    qApp->removeEventFilter(this);
    const auto jobs = std::exchange(m_afterFirstPaint, {});
    for (const auto &job : jobs)
        job();
}

void MyApp::refuseToStart(const QString &why)
{
    std::fprintf(stderr, "%s\n", why.toLocal8Bit().constData());
    std::fflush(stderr);
    // offscreen and minimal draw to no one: nobody would close the box.
    const QString platform = QGuiApplication::platformName();
    if (platform == u"offscreen" || platform == u"minimal" || !QGuiApplication::primaryScreen())
        return;
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Brontel"), why);
    box.setObjectName(QStringLiteral("startRefused"));
    box.setWindowIcon(Icons::logoIcon());
    QPushButton *close = box.addButton(qtTrId("app.Close"), QMessageBox::RejectRole);
    close->setAccessibleName(qtTrId("app.Close"));
    box.setDefaultButton(close);
    box.exec();
}

void MyApp::onThemeChanged()
{
    qDebug().noquote() << "[MyApp] theme changed, rebuilding the app frame";
    AppTheme::apply(DynamicThemeManager::instance().colors());
    // Widgets that paint from the palette directly redraw with the new colours.
    update();
    for (QWidget *w : findChildren<QWidget *>())
        w->update();
}
