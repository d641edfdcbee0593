/*
 * Shows the product items as a grid of cards and opens a detail page for the one picked.
 * StockCardState fills the model the grid displays, and its signals drive the page:
 * loadedChanged() switches between spinner and grid, while readFailed() and sortedNote() raise a
 * snack bar. Pulling the grid down asks the state to load again.
 */
#include "StockCard.h"

#include "ProductGridView.h"
#include "shell/PullToRefresh.h"
#include "StockCardDetail.h"
#include "StockCardFilterDialog.h"
#include "StockCardState.h"
#include "shell/ReadAgainBinding.h"
#include "StockProductDelegate.h"
#include "StockTitleBar.h"

#include "shell/Navigator.h"
#include "shell/SnackBar.h"
#include "shell/Spinner.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

StockCard::StockCard(QWidget *parent) : QWidget(parent), m_state(new StockCardState(this))
{
    setObjectName(QStringLiteral("StockCard"));
    QVBoxLayout *col = nullptr;
    m_title = StockTitleBar::frame(this, qtTrId("menu.stock_card"), &col);
    QWidget *content = col->parentWidget();
    connect(m_title, &StockTitleBar::backClicked, this, [this] { closeRoute(this); });
    m_title->addAction(QStringLiteral("stock_filter_list"), "app.FilterOptions", [this] { showFilterDialog(); });

    col->addWidget(bindReadAgain(m_state->reads(), content));
    m_body = new QStackedWidget(content);
    // Added first and so page 0, with the grid as page 1; the loadedChanged() handler relies on
    // this order.
    auto *wait = new QWidget(m_body);
    auto *waitLayout = new QVBoxLayout(wait);
    waitLayout->addWidget(new Spinner(wait, 40, Qt::white), 0, Qt::AlignCenter);
    m_body->addWidget(wait);
    m_grid = new ProductGridView(200, 260, 10, m_body);
    m_grid->setAccessibleName(qtTrId("menu.stock_card"));
    m_grid->setContentsMargins(12, 12, 12, 12);
    m_grid->setEdgeMargin(7);
    m_grid->setModel(m_state->model());
    m_grid->setItemDelegate(new StockProductDelegate(StockProductDelegate::Look::StockCard, m_grid));
    m_body->addWidget(m_grid);
    col->addWidget(m_body, 1);


    connect(m_grid, &QListView::activated, this, [this](const QModelIndex &i) { onItemClick(i.row()); });
    connect(m_grid, &QListView::clicked, this, [this](const QModelIndex &i) { onItemClick(i.row()); });
    auto *pull = new PullToRefresh(m_grid);
    connect(pull, &PullToRefresh::pulled, this, &StockCard::reload);
    connect(m_state, &StockCardState::loadedChanged, this, [this](bool loaded) {
        m_body->setCurrentIndex(loaded ? 1 : 0);
        if (loaded)
            m_grid->setFocus();
    });
    connect(m_state, &StockCardState::readFailed, this, [this] { showSnackBar(this, m_state->reads()->text()); });
    connect(m_state, &StockCardState::sortedNote, this, [this](const QString &t) { showPlainSnack(this, t); });
    // Started after the connections are made, so a signal sent at once is not missed.
    m_state->initializeData();
}

void StockCard::reload()
{
    m_state->doShowData();
}

QWidget *StockCard::showFilterDialog()
{
    auto *dlg = new StockCardFilterDialog(m_state, this);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->open();
    return dlg;
}

void StockCard::onItemClick(int row)
{
    // An invalid index arrives as row -1 and is ignored, as is a row the model no longer has.
    const auto &rows = m_state->model()->rows();
    if (row < 0 || row >= rows.size())
        return;
    const StockProductRow &r = rows.at(row);
    auto *detail = new StockCardDetail(r.recordID, r.item, r.fullName(), r.productTypeName,
                                       m_state->model()->pictureUrl(r));
    // With a navigator the detail becomes a page pushed onto it. Without one it is made a window
    // of its own, shown explicitly because setParent() hides a widget, and deleted when closed.
    if (Navigator *nav = Navigator::of(this)) {
        nav->push(detail, Navigator::Transition::None);
    } else {
        detail->setParent(window(), Qt::Window);
        detail->setAttribute(Qt::WA_DeleteOnClose);
        detail->show();
    }
}
