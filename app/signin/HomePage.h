#pragma once
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QWidget>

class HomePageState;
class QGridLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;
class QFrame;
class CircleAvatar;
class QDialog;
class RollingDigits;
class QGraphicsDropShadowEffect;
class ReadAgainBar;

// The hub after sign-in: title band with today's totals, the user row and the
// menu sections from the service; every tile goes through onPressedMenu.
class HomePage : public QWidget
{
    Q_OBJECT
public:
    explicit HomePage(QWidget *parent = nullptr);
    ~HomePage() override;

    HomePageState *state() const { return m_state; }

    // The dispatcher; nothing awaits it.
    QCoro::Task<> onPressedMenu(QString appCode);
    QCoro::Task<> doInitialThenAutoStart();

    // Commands of the title band's menu.
    QCoro::Task<> restart();
    QCoro::Task<> logout();
    void openServerSettings();
    QCoro::Task<> showThemeSelectionDialog();
    QCoro::Task<> chooseLanguage(QString code);
    void showAbout();
    void openOwnerView();
    static void launchURL();

    // The title band's height now: its full height at the top of the page,
    // down to a bar of 56 once the page has scrolled that far.
    int titleBandHeight() const;


protected:
    void resizeEvent(QResizeEvent *) override;
    void keyPressEvent(QKeyEvent *) override;
    void wheelEvent(QWheelEvent *) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void changeEvent(QEvent *) override;

private:
    void buildUi();
    void applyTheme();
    void redraw();
    void redrawDashboard();
    void layoutBand();
    void rebuildMenuArea();
    void addTiles(QGridLayout *grid, const QList<struct MenuListModel> &list);
    QWidget *breadcrumb(const QStringList &path);
    void showCommandMenu();
    void showLanguageMenu();
    void openScreen(const QString &opener, const QStringList &args, QWidget *&made);
    bool shown() const;

    HomePageState *m_state;
    class QScrollArea *m_scroll = nullptr;
    QWidget *m_bandClip = nullptr;
    QWidget *m_band = nullptr;
    QWidget *m_bandSpace = nullptr;
    class QGraphicsOpacityEffect *m_cardFade = nullptr;
    QLabel *m_title = nullptr;
    QToolButton *m_languageButton = nullptr;
    QToolButton *m_menuButton = nullptr;
    QToolButton *m_refreshButton = nullptr;
    QLabel *m_ownerName = nullptr;
    QLabel *m_total = nullptr;
    QFrame *m_orderCard = nullptr;
    QFrame *m_saleCard = nullptr;
    QLabel *m_orderLabel = nullptr;
    QLabel *m_saleLabel = nullptr;
    RollingDigits *m_orderValue = nullptr;
    RollingDigits *m_saleValue = nullptr;
    QLabel *m_ownerLink = nullptr;
    QLabel *m_saleNote = nullptr;
    CircleAvatar *m_avatar = nullptr;
    QLabel *m_userName = nullptr;
    ReadAgainBar *m_readAgain = nullptr;
    QWidget *m_menuBox = nullptr;
    QVBoxLayout *m_menuLayout = nullptr;
    QDateTime m_lastBackPress;
    int m_builtWidth = -1;
};
