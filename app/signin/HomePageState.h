#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <optional>

#include "client/BoardRead.h"
#include "client/ReadState.h"
#include "records/MenuListModel.h"

// One tile of the home menu as the service lists it.
using HomeMenuEntry = MenuListModel;

// What the dispatcher does for a menu code; the page carries it out.
struct MenuAction {
    enum Kind {
        Nothing,   // unknown code, or one that does nothing
        Section,   // switch the menu area to `section`
        Slide,     // stop the timer, push the screen; refresh and restart when it ends
        Fade,      // push the screen; nothing on return
        Dialog,    // stop the timer, show the dialog; restart when it closes
        About,     // the About dialog
        Refuse,     // red snack bar with `refusal`
        Unavailable // no screen is registered for the code
    };
    Kind kind = Nothing;
    QString section;      // for Section
    QString opener;       // registry code of the screen to build
    QStringList args;     // arguments the screen is made with
    QString mode;         // preference Mode to write first ("ORDER", "POS"), or ""
    QString refusal;      // translation id of the refusal
    bool needsDefaultTable = false; // fetch the counter's default table first
};

// The home page's state without any widget: menus, dashboard figures, the
// dispatcher's decisions and the timers. HomePage draws it.
class HomePageState : public QObject
{
    Q_OBJECT
public:
    explicit HomePageState(QObject *parent = nullptr);
    ~HomePageState() override;

    QString serverName;
    QString cloudID;
    QString ownerName;
    QString imageProfile;
    QList<HomeMenuEntry> menuListData;
    QList<HomeMenuEntry> menuListSettings;
    QList<HomeMenuEntry> menuListSystemSettings;
    QList<HomeMenuEntry> menuListReports;
    QList<HomeMenuEntry> menuListStocks;
    QString defaultTableNo;
    QString accessReceipt = QStringLiteral("N");
    QString accessOrder = QStringLiteral("N");
    QString userGroup;
    QString currentMenu = QStringLiteral("home");
    QString userName;
    QString languageCode;
    QString orderAmountText = QStringLiteral("0");
    bool orderChanged = false;
    QString saleAmountText = QStringLiteral("0");
    bool saleChanged = false;
    QString totalAmountText = QStringLiteral("0");
    // Under the sale figure: the receipts in progress it leaves out (one line
    // each); "" otherwise.
    QString saleNote;
    // Each figure was read since the start.
    bool orderRead = false;
    bool saleRead = false;
    QString userLevel = QStringLiteral("0");
    bool firstChange = true;
    bool isDisposed = false;

    // Copies the settings object (before any wait, so the first dashboard
    // refresh has cloudID), then loads the five menu lists.
    QCoro::Task<> doInitial();
    // The settings copy of doInitial alone.
    void copySettings();
    // One menu group as the service lists it for this user; throws
    // myAPI::ApiError (naming GetMenu.php) when it was refused or unreadable.
    QCoro::Task<QList<HomeMenuEntry>> getMenuListWithoutDialog(QString menuGroup);
    // The menu groups doInitial reads, in order.
    static QStringList menuGroups();

    // The reads that failed (menu groups by name, the dashboard's figures),
    // one per line, naming each read and why; "" when all answered. A group
    // that failed keeps the entries it showed before (none at first).
    // Its readAgain() reads again what failed: those menu groups, and the
    // figures.
    ReadState *reads() { return &m_reads; }
    bool menuGroupFailed(const QString &group) const { return m_reads.has(group); }
    // A figure whose read failed before it was ever read shows "?", never
    // 0.00; the bar names the read and reads it again.
    bool orderUnknown() const { return !orderRead && m_reads.has(QStringLiteral("orderFigure")); }
    bool saleUnknown() const { return !saleRead && figuresFailed(); }
    bool figuresFailed() const
    {
        return m_reads.has(QStringLiteral("orderFigure")) || m_reads.has(QStringLiteral("saleFigure"))
               || m_reads.has(QStringLiteral("saleReceipts"));
    }

    // Dashboard. One refresh runs at a time; one asked for meanwhile runs
    // once after it, and the ask returns when that one has ended. The timer
    // starts nothing while one runs.
    QCoro::Task<> refreshIncome();
    bool refreshing() const { return m_refresh.inFlight(); }
    QCoro::Task<> loadDailyOrder();
    QCoro::Task<> loadDailySale();
    void doStartTimer();
    void doStopTimer();
    bool timerRunning() const { return m_refreshTimer.isActive(); }
    bool showsOwnerViewLink() const;
    int refreshIntervalMs = 10000;
    int highlightMs = 400;

    // The dispatcher's decision for a code (no side effects).
    MenuAction actionFor(const QString &appCode) const;
    // A counter sale needs the default counter table first when none is held yet; throws
    // myAPI::ApiError when the service cannot say.
    QCoro::Task<> ensureDefaultTable();

    // Menu area sections and the grouping of the "home" section.
    QList<QList<HomeMenuEntry>> homeGroups() const;
    static QStringList breadcrumbFor(const QString &section);
    static QString sectionForCrumb(const QString &word);
    static int gridColumns(int windowWidth) { return windowWidth / 120; }

    // A total's text as a number: "," removed, anything else counts as 0.
    static double amountOf(const QString &text);
    // Whether the service's text is a figure at all ("," allowed); one that
    // is not is a failed read, never 0.
    static bool isFigure(const QString &text);

signals:
    void changed();
    void figuresChanged(bool order, bool sale); // a change worth a sound
    void menusLoading(bool loading);

private:
    bool alive() const { return !isDisposed; }
    QList<HomeMenuEntry> &menuList(const QString &group);
    // Reads the groups; each one read replaces its list, one that failed keeps it.
    QCoro::Task<> readMenus(QStringList groups);
    QCoro::Task<> readWhatFailed();
    QCoro::Task<> refreshOnce();
    // Notes `key` failed, naming `script`, when `text` is no figure.
    bool figureRead(const QString &key, const QString &script, const QString &text);
    QCoro::Task<bool> refreshRead();
    BoardRead m_refresh{[this] { return refreshRead(); }};
    ReadState m_reads{[this] { return readWhatFailed(); }};
    QTimer m_refreshTimer;
    QTimer m_highlightTimer;
};
