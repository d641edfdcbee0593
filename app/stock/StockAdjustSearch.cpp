/*
 * Shows the product search page: a text field, a filter dialog and a grid of cards from which one
 * product is picked. Searching, filtering and reading are left to StockAdjustSearchState; its
 * loading and row signals lead to showState(), which decides between spinner, "no data" label and
 * grid. A pick leaves as a map in two ways, by the picked signal and as the result of the closing
 * route.
 */
#include "StockAdjustSearch.h"

#include "ProductGridView.h"
#include "shell/PullToRefresh.h"
#include "StockAdjustSearchState.h"
#include "shell/ReadAgainBinding.h"
#include "StockProductDelegate.h"
#include "StockSearchFilterDialog.h"
#include "StockTitleBar.h"

#include "shell/AudioPlay.h"
#include "shell/Icons.h"
#include "shell/Navigator.h"
#include "shell/SnackBar.h"
#include "shell/Spinner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

StockAdjustSearch::StockAdjustSearch(QWidget *parent) : QWidget(parent), m_state(new StockAdjustSearchState(this))
{
    setObjectName(QStringLiteral("StockAdjustSearch"));
    QVBoxLayout *col = nullptr;
    m_title = StockTitleBar::frame(this, qtTrId("app.SearchProduct"), &col);
    QWidget *content = col->parentWidget();
    connect(m_title, &StockTitleBar::backClicked, this, [this] { closeRoute(this); });
    m_title->addAction(QStringLiteral("stock_filter_list"), "app.Filter", [this] { showFilterDialog(); });

    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(10, 10, 10, 4);
    m_search = new QLineEdit(content);
    m_search->setPlaceholderText(qtTrId("app.EnterProductName"));
    m_search->setAccessibleName(qtTrId("app.EnterProductName"));
    m_search->addAction(Icons::icon(QStringLiteral("stock_search"), QColor(0x75, 0x75, 0x75)), QLineEdit::LeadingPosition);
    m_search->setMinimumHeight(40);
    m_search->setClearButtonEnabled(true);
    // textEdited reports only edits by the user. The setText() connected to searchTextChanged
    // below therefore does not come back here and cause a loop.
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString &t) { m_state->setSearchText(t); });
    m_searchButton = new QPushButton(Icons::icon(QStringLiteral("stock_search"), Qt::white), qtTrId("app.Search"), content);
    m_searchButton->setAccessibleName(qtTrId("app.Search"));
    m_searchButton->setMinimumHeight(40);
    connect(m_searchButton, &QPushButton::clicked, this, [this] { m_state->search(); });
    // Return presses the button instead of searching itself, so both go one way.
    connect(m_search, &QLineEdit::returnPressed, m_searchButton, &QPushButton::click);
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(m_searchButton);
    col->addLayout(searchRow);

    col->addWidget(bindReadAgain(m_state->reads(), content));
    // showState() addresses these pages by number, so the order of adding counts: 0 spinner, 1 "no
    // data", 2 grid.
    m_body = new QStackedWidget(content);
    auto *wait = new QWidget(m_body);
    (new QVBoxLayout(wait))->addWidget(new Spinner(wait, 40, Qt::white), 0, Qt::AlignCenter);
    m_body->addWidget(wait);
    m_none = new QLabel(qtTrId("NoDataFound"), m_body);
    m_none->setAlignment(Qt::AlignCenter);
    m_none->setStyleSheet(QStringLiteral("color: white; font-size: 16px;"));
    m_body->addWidget(m_none);
    m_grid = new ProductGridView(200, 260, 4, m_body);
    m_grid->setAccessibleName(qtTrId("app.SearchProduct"));
    m_grid->setEdgeMargin(6);
    m_grid->setModel(m_state->model());
    m_grid->setItemDelegate(new StockProductDelegate(StockProductDelegate::Look::Search, m_grid));
    m_body->addWidget(m_grid);
    m_body->setCurrentIndex(1);
    col->addWidget(m_body, 1);


    connect(m_grid, &QListView::clicked, this, [this](const QModelIndex &i) { selectProduct(i.row()); });
    connect(m_grid, &QListView::activated, this, [this](const QModelIndex &i) { selectProduct(i.row()); });
    auto *pull = new PullToRefresh(m_grid);
    connect(pull, &PullToRefresh::pulled, this, [this] {
        if (m_state->model()->rowCount() > 0)
            m_state->doShowData();
    });
    connect(m_state, &StockAdjustSearchState::loadingChanged, this, &StockAdjustSearch::showState);
    connect(m_state, &StockAdjustSearchState::rowsChanged, this, &StockAdjustSearch::showState);
    connect(m_state, &StockAdjustSearchState::searchTextChanged, m_search, &QLineEdit::setText);
    connect(m_state, &StockAdjustSearchState::readFailed, this,
            [this] { showSnackBar(this, m_state->reads()->text()); });
    m_state->doInitial();
}

// Loading wins over everything, so new rows stay behind the spinner until loading ends. After
// that, 5 rows give page 2, and no rows after a successful read give page 1. If no read has
// succeeded yet, the empty grid is shown, since nothing is known about the products.
void StockAdjustSearch::showState()
{
    if (m_state->isLoading())
        m_body->setCurrentIndex(0);
    else
        // "None found" only for a search read without any.
        m_body->setCurrentIndex(m_state->model()->rowCount() > 0 || !m_state->productsRead() ? 2 : 1);
}

void StockAdjustSearch::showFilterDialog()
{
    QPointer<StockAdjustSearch> self(this);
    // The coroutine lambda captures nothing and takes self as a parameter. Parameters are copied
    // into the coroutine's frame and outlive the wait, whereas captures would vanish with this
    // temporary lambda at the first suspension.
    [](QPointer<StockAdjustSearch> self) -> QCoro::Task<> {
        const auto copy = co_await self->m_state->showFilterDialog();
        if (!self)
            co_return;
        auto *dlg = new StockSearchFilterDialog(copy, self);
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(dlg, &QDialog::accepted, self, [self, dlg] {
            if (self)
                self->m_state->applyFilter(dlg->copy());
        });
        dlg->open();
    }(self);
}

void StockAdjustSearch::selectProduct(int row)
{
    // Both clicked and activated lead here, so one tap may arrive twice. The flag lets only the
    // first pick through; it is set after the empty check, so a row without a product does not
    // block later taps.
    if (m_closing)
        return;
    const QVariantMap product = m_state->selectProduct(row);
    if (product.isEmpty())
        return;
    m_closing = true;
    AudioPlay::playBarCode();
    showPlainSnack(this, qtTrId("app.Update") + QLatin1Char(' ') + product.value(QStringLiteral("sjProductName")).toString(),
                   500);
    emit picked(product);
    closeRoute(this, product);
}
