/*
 * Shows the stock documents of a date range under two date cards and opens a chosen one in a
 * dialog. The widgets hold no documents: a picked date or a pull goes to StockTransState, which
 * reads the list and signals back, and showDates() and showDocuments() redraw from its current
 * values. The body is a stack of three pages, for waiting, nothing found and the list. Dates are
 * remembered while the screen is in use and forgotten when the user goes back.
 */
#include "StockTrans.h"

#include "ProductGridView.h"
#include "shell/PullToRefresh.h"
#include "StockDatePicker.h"
#include "StockFormat.h"
#include "StockTitleBar.h"
#include "StockTransDelegate.h"
#include "StockTransState.h"
#include "shell/ReadAgainBinding.h"
#include "StockTransView.h"

#include "shell/Icons.h"
#include "shell/Navigator.h"
#include "shell/SnackBar.h"
#include "shell/Spinner.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtMath>

StockTrans::StockTrans(QWidget *parent) : QWidget(parent), m_state(new StockTransState(this))
{
    setObjectName(QStringLiteral("StockTrans"));
    QVBoxLayout *col = nullptr;
    m_title = StockTitleBar::frame(this, qtTrId("menu.stock_trans"), &col);
    QWidget *content = col->parentWidget();
    // The remembered dates are blanked before the route closes, so the next visit starts with
    // today; leaving in another way keeps them.
    connect(m_title, &StockTitleBar::backClicked, this, [this] {
        m_state->doClearPref();
        closeRoute(this);
    });

    auto *dates = new QFrame(content);
    dates->setObjectName(QStringLiteral("StockDatesCard"));
    dates->setStyleSheet(QStringLiteral("QFrame#StockDatesCard { background: white; border-radius: 10px; }"));
    auto *row = new QHBoxLayout(dates);
    // The cards get no text here; showDates() fills them when the state first emits datesChanged.
    const auto dateCard = [&](const char *key) {
        auto *b = new QPushButton(dates);
        b->setIcon(Icons::icon(QStringLiteral("stock_calendar"), QColor(0x61, 0x61, 0x61)));
        b->setAccessibleName(qtTrId(key));
        b->setMinimumHeight(52);
        b->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 4px 10px; border: 1px solid #E0E0E0; "
                                        "border-radius: 8px; background: #FAFAFA; color: #212121; }"));
        return b;
    };
    m_from = dateCard("app.DateFrom");
    m_to = dateCard("app.DateTo");
    auto *arrow = new QLabel(QStringLiteral("→"), dates);
    arrow->setStyleSheet(QStringLiteral("font-size: 20px; color: #616161;"));
    row->addWidget(m_from, 1);
    row->addWidget(arrow);
    row->addWidget(m_to, 1);
    auto *datesWrap = new QVBoxLayout;
    datesWrap->setContentsMargins(8, 8, 8, 0);
    datesWrap->addWidget(dates);
    col->addLayout(datesWrap);

    col->addWidget(bindReadAgain(m_state->reads(), content));
    // showDocuments() picks pages by number, so the order of the addWidget calls counts: 0 is the
    // spinner, 1 the "no data" label, 2 the list.
    m_body = new QStackedWidget(content);
    auto *wait = new QWidget(m_body);
    (new QVBoxLayout(wait))->addWidget(new Spinner(wait, 40, Qt::white), 0, Qt::AlignCenter);
    m_body->addWidget(wait);
    auto *none = new QLabel(qtTrId("app.NoDataFound"), m_body);
    none->setAlignment(Qt::AlignCenter);
    none->setStyleSheet(QStringLiteral("color: white; font-size: 16px;"));
    m_body->addWidget(none);
    auto *grid = new ProductGridView(420, 145, 8, m_body);
    grid->setEdgeMargin(4);
    m_list = grid;
    m_list->setAccessibleName(qtTrId("menu.stock_trans"));
    m_list->setModel(m_state->model());
    m_list->setItemDelegate(new StockTransDelegate(m_list));
    m_body->addWidget(m_list);
    col->addWidget(m_body, 1);


    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &i) { openDocument(i.row()); });
    connect(m_list, &QListView::activated, this, [this](const QModelIndex &i) { openDocument(i.row()); });
    auto *pull = new PullToRefresh(m_list);
    connect(pull, &PullToRefresh::pulled, this, [this] { m_state->doSearch(); });
    // The captured `this` lives in the closure held by the connection, which goes when the screen
    // is destroyed. `self` is a local of the coroutine and outlasts it, so after the picker
    // returns it must be tested before any member is used.
    const auto pick = [this](bool isFrom) -> QCoro::Task<> {
        QPointer<StockTrans> self(this);
        QDate &last = isFrom ? m_pickedFrom : m_pickedTo;
        // Opens at the date last picked on this card during this visit, else at today.
        const QDate start = last.isValid() ? last : QDate::currentDate();
        const QDate first(2020, 1, 1);
        const QDate end(2099, 1, 1);
        const auto picked = co_await StockDatePicker::pick(this, start, first, end);
        // A dismissed picker leaves the dates and the list as they were, with no new search.
        if (!self || !picked)
            co_return;
        if (isFrom) {
            m_pickedFrom = *picked;
            co_await m_state->pickFrom(*picked);
        } else {
            m_pickedTo = *picked;
            co_await m_state->pickTo(*picked);
        }
    };
    connect(m_from, &QPushButton::clicked, this, [pick] { pick(true); });
    connect(m_to, &QPushButton::clicked, this, [pick] { pick(false); });
    connect(m_state, &StockTransState::datesChanged, this, &StockTrans::showDates);
    connect(m_state, &StockTransState::loadingChanged, this, &StockTrans::showDocuments);
    connect(m_state, &StockTransState::documentsChanged, this, &StockTrans::showDocuments);
    connect(m_state, &StockTransState::readFailed, this, [this] { showSnackBar(this, m_state->reads()->text()); });
    // Must come after the connections: the task runs at once up to its first real wait, and by
    // then it has emitted datesChanged and loadingChanged. Started earlier, the cards would stay
    // blank and the spinner would be missed.
    m_state->doInitial();
}

void StockTrans::showDates()
{
    m_from->setText(qtTrId("app.DateFrom") + QLatin1Char('\n') + m_state->txtDateFrom());
    m_to->setText(qtTrId("app.DateTo") + QLatin1Char('\n') + m_state->txtDateTo());
}

// Runs for both loadingChanged and documentsChanged. The state emits documentsChanged while it
// still counts as loading, so the spinner stays until the closing loadingChanged. After a failed
// read of a new range there are no rows and documentsRead() is false, which gives the empty list
// rather than the "no data" page.
void StockTrans::showDocuments()
{
    if (m_state->isLoading())
        m_body->setCurrentIndex(0);
    else
        // "No documents" only for a range read without any.
        m_body->setCurrentIndex(m_state->model()->rowCount() > 0 || !m_state->documentsRead() ? 2 : 1);
}

// Returns null for a row outside the model. Otherwise the dialog is shown without blocking and the
// pointer is good just until it closes, because the dialog then deletes itself.
QWidget *StockTrans::openDocument(int row)
{
    const auto &rows = m_state->model()->rows();
    if (row < 0 || row >= rows.size())
        return nullptr;
    const StockTransRow &r = rows.at(row);
    m_state->rememberDocNo(r.docNo);
    auto *dlg = new QDialog(this);
    dlg->setObjectName(QStringLiteral("StockTransViewDialog"));
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setWindowTitle(StockFormat::updateTypeDesc(r.docType));
    auto *view = new StockTransView(StockFormat::updateTypeDesc(r.docType), r.docNo, r.docRefer, r.dmy, r.userName, dlg);
    connect(view, &StockTransView::closeRequested, dlg, &QDialog::reject);
    auto *lay = new QVBoxLayout(dlg);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(view);
    QWidget *win = window();
    // A window's geometry is in screen coordinates, which is what move() expects for a dialog.
    const QRect area = win->geometry();
    const bool wide = area.width() > 600;
    // A window 1000 wide gives 420; one 360 wide gives 360 - 32 = 328, which leaves 16 on either
    // side once centred.
    const int w = qMin(420, area.width() - (wide ? 0 : 32));
    // Nine tenths of the window's height less 32 in both layouts: 800 gives 720 - 32 = 688. The
    // resize below never goes under 200, even if the window is lower.
    const int h = int(area.height() * 0.9) - (wide ? 32 : 32);
    dlg->resize(w, qMax(200, h));
    // A wide window gets the dialog along its right edge, a narrow one in the middle; both start
    // 16 below the top.
    if (wide)
        dlg->move(area.right() - w, area.top() + 16);
    else
        dlg->move(area.left() + (area.width() - w) / 2, area.top() + 16);
    dlg->open();
    return dlg;
}
