#pragma once
#include <QList>
#include <QMargins>
#include <QWidget>
#include <functional>

class Navigator;

// The app frame: title, theme derived from the current palette, the page
// stack with its first page and the named route "/home".
class MyApp : public QWidget
{
    Q_OBJECT
public:
    using PageFactory = std::function<QWidget *()>;

    explicit MyApp(QWidget *parent = nullptr);
    ~MyApp() override;

    static MyApp *instance();
    Navigator *navigator() const { return m_navigator; }

    // Later subsystems register what the frame shows. Until they do, the
    // frame starts on a plain welcome page.
    static void setFirstPageFactory(PageFactory factory);
    static void setHomeRouteFactory(PageFactory factory);
    // The app's style sheet applied after the first frame rather than in the
    // constructor: the start page styles its few labels itself. For main.
    static void setStyleSheetAfterFirstPaint(bool after);
    // What a later subsystem does when the user signs out (a sale left
    // unfinished is settled); the home page calls signingOut().
    static void addSignOutHook(std::function<void()> hook);
    static void signingOut();

    // Screen insets as a page sees them: the ambient insets with the bottom
    // side removed (top, left and right as reported).
    static QMargins pageInsets(const QMargins &ambient);
    void setAmbientInsets(const QMargins &ambient);
    QMargins insets() const { return m_insets; }

    // Shows the first page; main calls it once the theme is loaded.
    void start();
    // Runs `job` once the first window has painted its first frame (or, when
    // no frame comes, after kFirstPaintWaitMs): what the first page does not
    // need waits behind it. Jobs run in the order given.
    void afterFirstPaint(std::function<void()> job);
    static constexpr int kFirstPaintWaitMs = 5000;

    // A start refused before any window: says why on standard error and, on
    // a display, in a message box.
    static void refuseToStart(const QString &why);
    // Fills the available area of its screen, as the app fills its device's.
    void showOnScreen();

signals:
    void insetsChanged(const QMargins &insets);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void onThemeChanged();
    void runAfterFirstPaint();

    Navigator *m_navigator = nullptr;
    QMargins m_insets;
    QList<std::function<void()>> m_afterFirstPaint;
    bool m_painted = false;
};
