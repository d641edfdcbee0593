/*
 * Holds the state behind the hub page: the menu lists by group, the day's order and sale figures,
 * and the rule for what a menu code opens. doInitial copies the settings first, because the menu
 * requests are built from them, and then reads the groups. A refresh reads the order figure, then
 * the sale figure, then adds them up. A read that fails leaves the earlier value standing and is
 * noted in m_reads under its key, from which readWhatFailed picks the menu groups to ask for
 * again. Coroutines that touch members after a wait test a QPointer first, since the object may be
 * deleted meanwhile.
 */
#include "HomePageState.h"

#include "shell/ScreenTable.h"

#include "client/ApiCore.h"
#include "client/CartApi.h"
#include "client/ReportApi.h"
#include "documents/ReceiptStates.h"
#include "shell/AppSetting.h"
#include "shell/Money.h"
#include "shell/PreferenceStore.h"

#include <QDate>
#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>

#include <cmath>


HomePageState::HomePageState(QObject *parent) : QObject(parent)
{
    // A tick enters through the same m_refresh as refreshIncome and differs just in the Ask it
    // passes.
    connect(&m_refreshTimer, &QTimer::timeout, this, [this] {
        if (!alive())
            return;
        m_refresh.run(BoardRead::Ask::Tick);
    });
    // Single shot: one timeout ends the highlight begun in refreshOnce by clearing both flags
    // together.
    m_highlightTimer.setSingleShot(true);
    connect(&m_highlightTimer, &QTimer::timeout, this, [this] {
        if (!alive())
            return;
        orderChanged = false;
        saleChanged = false;
        emit changed();
    });
}

HomePageState::~HomePageState()
{
    isDisposed = true;
    m_refreshTimer.stop();
    m_highlightTimer.stop();
}

// Takes a snapshot: a later change in appSetting is not seen here until this runs again. The menu
// request and the access checks in actionFor work from these copies.
void HomePageState::copySettings()
{
    serverName = appSetting.serverName;
    cloudID = appSetting.cloudID;
    userGroup = appSetting.userGroup;
    ownerName = appSetting.ownerName;
    userName = appSetting.userName;
    accessReceipt = appSetting.accessReceipt;
    accessOrder = appSetting.accessOrder;
    imageProfile = appSetting.imageProfile;
    languageCode = appSetting.languageCode;
    userLevel = appSetting.userLevel;
}

// copySettings must come before readMenus, whose requests use serverName, cloudID, userLevel and
// userGroup. A stored language then replaces the one just copied, and changed() goes out at once
// so that the page need not wait for the menus to show it.
QCoro::Task<> HomePageState::doInitial()
{
    QPointer<HomePageState> self(this);
    copySettings();
    appSetting.loadSaleConfig();
    if (const auto lang = prefs::stored(prefs::languageCode)) {
        languageCode = *lang;
        emit changed();
    }
    defaultTableNo = appSetting.defaultTableNo;
    emit menusLoading(true);
    co_await readMenus(menuGroups());
    if (!self)
        co_return;
    // Taken a second time because the menu reads have suspended in between, and appSetting may
    // hold another picture by now.
    imageProfile = appSetting.imageProfile;
    emit menusLoading(false);
}

// Each name serves three ends: it is sent as sMenuGroup, it is the key of the read in m_reads, and
// it picks the list in menuList.
QStringList HomePageState::menuGroups()
{
    return {QStringLiteral("Main"), QStringLiteral("Report"), QStringLiteral("Setting"), QStringLiteral("SystemMenu"),
            QStringLiteral("Inventory")};
}

// Returns a reference so that readMenus can assign into the list. "Main" has no branch and falls
// through to menuListData; so would a new group without a branch of its own, overwriting Main's
// entries.
QList<HomeMenuEntry> &HomePageState::menuList(const QString &group)
{
    if (group == u"Report")
        return menuListReports;
    if (group == u"Setting")
        return menuListSettings;
    if (group == u"SystemMenu")
        return menuListSystemSettings;
    if (group == u"Inventory")
        return menuListStocks;
    return menuListData;
}

// Reads the groups one after another and stores them after the last has answered. The list of
// names is taken by value, so the coroutine owns it across its waits.
QCoro::Task<> HomePageState::readMenus(QStringList groups)
{
    QPointer<HomePageState> self(this);
    QList<myAPI::ReadOutcome<QList<HomeMenuEntry>>> read;
    for (const QString &g : groups) {
        QCoro::Task<QList<HomeMenuEntry>> task = getMenuListWithoutDialog(g);
        const myAPI::ReadOutcome<QList<HomeMenuEntry>> list = co_await myAPI::tryRead(std::move(task));
        // The pointer is tested before alive(), which is a member call and must not be made on a
        // deleted object.
        if (!self)
            co_return;
        if (!alive())
            co_return;
        // Failed outcomes are appended too, so read.at(i) belongs to groups.at(i); the loop below
        // relies on that match.
        read.append(list);
    }
    // All at once, so the page never draws half the groups. A group not read
    // keeps what it showed: a missing section would look like a right the
    // user does not have.
    for (int i = 0; i < groups.size(); ++i) {
        if (read.at(i))
            menuList(groups.at(i)) = *read.at(i).value;
        m_reads.noteTold(groups.at(i), read.at(i).told());
    }
    emit changed();
}

// Asks again just for what is noted as failed: with "Report" alone in m_reads, one menu request is
// sent. The names are gathered before the wait because readMenus changes the notes. The figures
// are not split this way; if figuresFailed() holds, refreshIncome is run.
QCoro::Task<> HomePageState::readWhatFailed()
{
    QPointer<HomePageState> self(this);
    QStringList groups;
    for (const QString &g : menuGroups())
        if (m_reads.has(g))
            groups << g;
    if (!groups.isEmpty()) {
        co_await readMenus(groups);
        if (!self || !alive())
            co_return;
    }
    if (figuresFailed())
        co_await refreshIncome();
}

QCoro::Task<QList<HomeMenuEntry>> HomePageState::getMenuListWithoutDialog(QString menuGroup)
{
    QList<HomeMenuEntry> out;
    myAPI::Fields fields;
    fields.append({QStringLiteral("sMenuGroup"), menuGroup});
    fields.append({QStringLiteral("sUserType"), QStringLiteral("U")});
    fields.append({QStringLiteral("sUserLevel"), userLevel});
    fields.append({QStringLiteral("sUserGroup"), userGroup});
    myAPI::PostOptions options;
    options.database = cloudID;
    options.baseUrl = serverName + QStringLiteral("/Restaurant/v01-01/Scripts/");
    const QString script = QStringLiteral("GetMenu.php");
    // A refusal throws: a group not read is never an empty group.
    const myAPI::Reply reply = co_await myAPI::postRead(script, fields, options);
    // One bad entry fails the whole group, as the throw leaves before the entries are returned, so
    // no shortened menu is shown. An empty array is a valid answer and does empty the group's
    // list.
    out = myAPI::readingOf(script, [&reply] {
        const QJsonDocument doc = myAPI::parseOrThrow(reply);
        if (!doc.isArray())
            throw myAPI::unreadableReply("menu reply is not a list");
        QList<HomeMenuEntry> entries;
        for (const QJsonValue &v : doc.array()) {
            if (!v.isObject())
                throw myAPI::unreadableReply("menu entry is not an object");
            const QJsonObject o = v.toObject();
            HomeMenuEntry e;
            e.appGroup = myAPI::readKeyOrThrow(o, QStringLiteral("AppGroup"));
            e.appCode = myAPI::readKeyOrThrow(o, QStringLiteral("AppCode"));
            e.appTranSlate = myAPI::readKeyOrThrow(o, QStringLiteral("AppTranSlate"));
            e.appImage = myAPI::readKeyOrThrow(o, QStringLiteral("AppImage"));
            entries.append(e);
        }
        return entries;
    });
    co_return out;
}

QCoro::Task<> HomePageState::loadDailyOrder()
{
    QPointer<HomePageState> self(this);
    QCoro::Task<QList<AllOrderAmount>> read = myAPI::getCloudOrderAmount(cloudID);
    const myAPI::ReadOutcome<QList<AllOrderAmount>> rows = co_await myAPI::tryRead(std::move(read));
    if (!self || !alive())
        co_return;
    // Not read: the figure stays as it was, and the bar says so.
    m_reads.noteTold(QStringLiteral("orderFigure"), rows.told());
    if (!rows)
        co_return;
    // No rows means nothing ordered, so "0". A first row without an amount becomes the text
    // "null", which isFigure rejects, so it ends as a failed read and not as zero.
    const QString text = rows.value->isEmpty() ? QStringLiteral("0")
                                               : rows.value->first().orderAmount.value_or(QStringLiteral("null"));
    if (!figureRead(QStringLiteral("orderFigure"), QStringLiteral("GetAllOrderAmount.php"), text))
        co_return;
    orderRead = true;
    orderAmountText = text;
    emit changed();
}

// Works in two reads: the day's sale, then the state of the day's receipts, which can replace that
// sale with the paid total. The fields are set after both have succeeded, so a failure in either
// leaves the earlier figure and its note untouched.
QCoro::Task<> HomePageState::loadDailySale()
{
    QPointer<HomePageState> self(this);
    try {
        // Fixed once and used for both reads, so they cover the same day even if midnight passes
        // between them.
        const QString day = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        QCoro::Task<QList<DailySale>> read = myAPI::getCloudDailySale(cloudID, day + QStringLiteral(" 00:00:00"),
                                                                     day + QStringLiteral(" 23:59:59"));
        const myAPI::ReadOutcome<QList<DailySale>> rows = co_await myAPI::tryRead(std::move(read));
        if (!self)
            co_return;
        if (alive())
            m_reads.noteTold(QStringLiteral("saleFigure"), rows.told());
        if (!rows)
            co_return;   // the figure stays as it was; the bar says why
        QString text = rows.value->isEmpty() ? QStringLiteral("0")
                                             : rows.value->first().sale.value_or(QStringLiteral("null"));
        if (!alive() || !figureRead(QStringLiteral("saleFigure"), QStringLiteral("GetDailySale.php"), text))
            co_return;
        // The day's sale counts every standing receipt; one still in progress
        // (its payments not stored in full: a till writing it, or stopped
        // part-way) is no money taken. Then the figure is the paid receipts'.
        myAPI::Told why;
        // On failure the result is empty and why holds the reason; the note below captures it by
        // copy because it can outlive this coroutine.
        const auto states = co_await receiptstates::between(day + QStringLiteral(" 00:00:00"),
                                                            day + QStringLiteral(" 23:59:59"), &why);
        if (!self)
            co_return;
        if (!states) {
            // Not known what was taken: the figure stays as it was ("?" when
            // never read), and the bar says which read failed.
            if (alive())
                m_reads.noteTold(QStringLiteral("saleReceipts"),
                                 [why] { return qtTrId("app.SaleNotRead") + QLatin1Char(' ') + why(); });
            co_return;
        }
        const receiptstates::Totals totals = receiptstates::totalsOf(*states);
        QStringList notes;
        for (const receiptstates::Receipt &r : totals.inProgressReceipts)
            notes << receiptstates::notCountedText(r);
        // A receipt not read is left out of the figure; the bar says so.
        if (!notes.isEmpty() || !totals.notReadReceipts.isEmpty())
            text = totals.taken.postText();
        if (alive())
            m_reads.note(QStringLiteral("saleReceipts"), receiptstates::notReadText(totals.notReadReceipts));
        // With no receipt in progress the join gives an empty text, which also removes a note left
        // by an earlier refresh.
        saleNote = notes.join(QLatin1Char('\n'));
        saleAmountText = text;
        saleRead = true;
        if (!alive())
            co_return;
        emit changed();
    } catch (const std::exception &e) {
        // The exception stops here, so refreshOnce still goes on to add up the total from the
        // figures it has.
        if (self)
            qWarning() << "Error loading daily sale:" << e.what();
    }
}

bool HomePageState::isFigure(const QString &text)
{
    QString t = text;
    t.remove(u',');
    bool ok = false;
    const double v = t.trimmed().toDouble(&ok);
    return ok && std::isfinite(v);
}

// Both daily loads pass their text through here before storing it. On false they return at once,
// and the failure is already noted under key.
bool HomePageState::figureRead(const QString &key, const QString &script, const QString &text)
{
    if (isFigure(text))
        return true;
    // Not a number: a read that failed, so the figure stays as it was ("?"
    // when never read) and the bar names the read; never 0.
    qWarning().noquote() << script << "answered a figure that is not a number:" << text;
    m_reads.noteTold(key, myAPI::toldFailure(myAPI::unreadableReply("figure is not a number", script)));
    emit changed();   // "?" with the bar, not after the other figure's read
    return false;
}

// "1,250.00" gives 1250.0, while an empty or unreadable text gives 0.0. The result cannot tell a
// failure from a real zero; isFigure can.
double HomePageState::amountOf(const QString &text)
{
    QString t = text;
    t.remove(u',');
    bool ok = false;
    const double v = t.trimmed().isEmpty() ? 0.0 : t.toDouble(&ok);
    return ok ? v : 0.0;
}

QCoro::Task<> HomePageState::refreshIncome()
{
    if (!alive())
        co_return;
    co_await m_refresh.run(BoardRead::Ask::User);
}

// The true says that the pass has ended, not that the figures were read; failures are found in
// m_reads.
QCoro::Task<bool> HomePageState::refreshRead()
{
    co_await refreshOnce();
    co_return true;
}

QCoro::Task<> HomePageState::refreshOnce()
{
    QPointer<HomePageState> self(this);
    if (!alive())
        co_return;
    // Kept before the loads, which overwrite the members, so that the change can be told
    // afterwards.
    const QString prevOrder = orderAmountText;
    const QString prevSale = saleAmountText;
    co_await loadDailyOrder();
    if (!self || !alive())
        co_return;
    co_await loadDailySale();
    if (!self || !alive())
        co_return;
    // Copies, because remove() edits in place and the members must keep their commas for the
    // comparison below. "1,200" and "350" add up to 1550. A figure that failed this time enters
    // with its earlier text.
    QString orderText = orderAmountText;
    QString saleText = saleAmountText;
    totalAmountText =
        (Money::parseOrZero(orderText.remove(u',')) + Money::parseOrZero(saleText.remove(u','))).postText();
    emit changed();
    // Compares text, not value: going from "100" to "100.00" counts as a change.
    const bool order = orderAmountText != prevOrder;
    const bool sale = saleAmountText != prevSale;
    if (!order && !sale)
        co_return;
    // The first difference is typically the step from an unread figure to a read one, which is no
    // news to highlight. One flag serves both figures, so the first pass with a difference uses it
    // up for both.
    if (firstChange) {
        firstChange = false;
        co_return;
    }
    // Set before the signals, so that a slot reading the flags sees this change.
    orderChanged = order;
    saleChanged = sale;
    emit figuresChanged(order, sale);
    emit changed();
    // Starting a running timer restarts it, so a change during a highlight gets the full time
    // again.
    m_highlightTimer.start(highlightMs);
}

// The first tick comes after a whole interval; whoever needs figures at once must call
// refreshIncome as well.
void HomePageState::doStartTimer()
{
    m_refreshTimer.stop();
    m_refreshTimer.start(refreshIntervalMs);
}

// Stops further ticks only; a refresh already waiting for its replies runs on, and a highlight
// still ends by its own timer.
void HomePageState::doStopTimer() { m_refreshTimer.stop(); }

// Level "8" shows the link and "7" does not; a text that is not a number counts as 0 and hides it.
bool HomePageState::showsOwnerViewLink() const
{
    bool ok = false;
    const int level = userLevel.toInt(&ok);
    return (ok ? level : 0) > 7;
}

// Decides what a code leads to and opens nothing itself. The page's own codes are tested before
// the screen table, so a screen registered under one of them would not be reached.
MenuAction HomePageState::actionFor(const QString &code) const
{
    MenuAction a;
    auto section = [&](const char *s) {
        a.kind = MenuAction::Section;
        a.section = QString::fromLatin1(s);
        return a;
    };
    // The home page's own codes.
    if (code == u"SettingMenu")
        return section("settings");
    if (code == u"SystemMenu")
        return section("systemMenus");
    if (code == u"ReportMenu")
        return section("reports");
    if (code == u"StockMenu")
        return section("stocks");
    if (code == u"DocFormatMenu")
        return section("docFormatMenu");
    if (code == u"About") {
        a.kind = MenuAction::About;
        return a;
    }
    // Returned untouched, with the kind a new MenuAction starts with.
    if (code == u"CloseShiftsList" || code.isEmpty())
        return a;

    // Everything else is a screen some subsystem registered.
    const std::optional<screens::Info> entry = screens::info(code);
    if (!entry) {
        a.kind = MenuAction::Unavailable;
        return a;
    }
    // Anything but exactly "Y" refuses, an empty setting included.
    if (entry->right == screens::Right::AccessOrder && accessOrder != u"Y") {
        a.kind = MenuAction::Refuse;
        // The macro just marks the id for the translation tools; refusal carries the id, not the
        // translated text.
        a.refusal = QString::fromLatin1(QT_TRID_NOOP("app.NotAllowOrderAccess"));
        return a;
    }
    if (entry->right == screens::Right::AccessReceipt && accessReceipt != u"Y") {
        a.kind = MenuAction::Refuse;
        a.refusal = QString::fromLatin1(QT_TRID_NOOP("app.NotAllowReceiptAccess"));
        return a;
    }
    // There is no default branch: a new Opening value needs a case here, or the action keeps its
    // initial kind.
    switch (entry->opening) {
    case screens::Opening::Slide: a.kind = MenuAction::Slide; break;
    case screens::Opening::Fade: a.kind = MenuAction::Fade; break;
    case screens::Opening::Dialog: a.kind = MenuAction::Dialog; break;
    }
    a.opener = code;
    a.args = entry->args;
    a.mode = entry->mode;
    a.needsDefaultTable = entry->needsDefaultTable;
    return a;
}

// Asks once and keeps the answer. An empty answer is not remembered as one, so the next call asks
// again.
QCoro::Task<> HomePageState::ensureDefaultTable()
{
    if (!defaultTableNo.isEmpty())
        co_return;
    QPointer<HomePageState> self(this);
    const QString table = co_await myAPI::getDefaultPosTable();
    if (self)
        defaultTableNo = table;
}

// Groups by appGroup in order of first appearance: entries of groups A, B, A give two lists, the
// first and third entry, then the second. Entries of a group need not be adjacent.
QList<QList<HomeMenuEntry>> HomePageState::homeGroups() const
{
    QList<QList<HomeMenuEntry>> groups;
    QStringList order;
    for (const HomeMenuEntry &e : menuListData) {
        // order and groups grow together, so an index found in one is valid in the other.
        qsizetype i = order.indexOf(e.appGroup);
        if (i < 0) {
            order.append(e.appGroup);
            groups.append(QList<HomeMenuEntry>());
            i = order.size() - 1;
        }
        groups[i].append(e);
    }
    return groups;
}

// Gives the path from Home down to the section; "home" itself and unknown names give an empty
// list.
QStringList HomePageState::breadcrumbFor(const QString &section)
{
    if (section == u"settings")
        return {QStringLiteral("Home"), QStringLiteral("Settings")};
    if (section == u"systemMenus")
        return {QStringLiteral("Home"), QStringLiteral("Settings"), QStringLiteral("System")};
    if (section == u"reports")
        return {QStringLiteral("Home"), QStringLiteral("Reports")};
    if (section == u"stocks")
        return {QStringLiteral("Home"), QStringLiteral("Inventory")};
    if (section == u"docFormatMenu")
        return {QStringLiteral("Home"), QStringLiteral("Settings"), QStringLiteral("System"),
                QStringLiteral("DocumentFormat")};
    return {};
}

// Settings and System are the only words besides Home that stand before the end of a path in
// breadcrumbFor, so they alone need a section; every other word leads home.
QString HomePageState::sectionForCrumb(const QString &word)
{
    if (word == u"Settings")
        return QStringLiteral("settings");
    if (word == u"System")
        return QStringLiteral("systemMenus");
    return QStringLiteral("home");
}
