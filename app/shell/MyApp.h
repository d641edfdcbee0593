#pragma once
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

    // Screen insets as a page sees them: the ambient insets with the bottom
    // side removed (top, left and right as reported).
    static QMargins pageInsets(const QMargins &ambient);
    void setAmbientInsets(const QMargins &ambient);
    QMargins insets() const { return m_insets; }

    // Shows the first page; main calls it once the theme is loaded.
    void start();
    // Fills the available area of its screen, as the app fills its device's.
    void showOnScreen();

signals:
    void insetsChanged(const QMargins &insets);

private:
    void onThemeChanged();

    Navigator *m_navigator = nullptr;
    QMargins m_insets;
};
