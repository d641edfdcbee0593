/*
 * Builds the product list screen and ties its widgets to FoodMenuState, which holds the lists, the
 * filter and the search. User actions go to the state as calls; its signals come back through
 * bindState() and refill the combo box, the card model and the search field. A tap on a card or on
 * Add runs doEditProcess(), which waits for the product's records and then opens the editor. An
 * event filter on the grid's viewport turns a press and move into scrolling and keeps such a drag
 * from counting as a tap.
 */
#include "FoodMenu.h"

#include "FoodMenuCardDelegate.h"
#include "FoodMenuItemDialog.h"
#include "FoodMenuModel.h"
#include "FoodMenuState.h"
#include "ProductImageCache.h"

#include "shell/ProgressDialogs.h"
#include "shell/BackgroundApp.h"
#include "shell/ElidedLabel.h"
#include "shell/Icons.h"
#include "shell/Navigator.h"
#include "shell/PullToRefresh.h"
#include "shell/ReadAgainBinding.h"
#include "shell/SnackBar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The id serves as both tooltip and accessible name, since the button shows an icon without text.
// Callers wrap it in QT_TRID_NOOP so that the translation tools find the id.
QToolButton *iconButton(const QString &icon, const char *tooltipId, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setIcon(Icons::icon(icon, Qt::white, 26));
    b->setIconSize(QSize(26, 26));
    b->setToolTip(qtTrId(tooltipId));
    b->setAccessibleName(qtTrId(tooltipId));
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

FoodMenu::FoodMenu(QWidget *parent)
    : QWidget(parent)
    , m_state(new FoodMenuState(this))
{
    setObjectName(QStringLiteral("FoodMenu"));
    auto *content = new QWidget;
    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    // Title bar.
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("FoodMenuTitle"));
    bar->setAttribute(Qt::WA_StyledBackground);
    // The object name in the selector keeps the colour on the bar; a bare background rule would
    // also reach the buttons and the label inside it.
    bar->setStyleSheet(QStringLiteral("#FoodMenuTitle { background: #9B4F5C; }"));
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(4, 4, 4, 4);
    auto *back = iconButton(QStringLiteral("arrow_back"), QT_TRID_NOOP("shell.Back"), bar);
    back->setObjectName(QStringLiteral("back"));
    auto *title = new ElidedLabel(qtTrId("app.FoodMenu"), bar);
    title->setOverflow(ElidedLabel::Overflow::Fade);
    title->setAccessibleName(qtTrId("app.FoodMenu"));
    QFont tf = title->font();
    tf.setPixelSize(20);
    tf.setBold(true);
    title->setFont(tf);
    auto *add = iconButton(QStringLiteral("add"), QT_TRID_NOOP("app.Add"), bar);
    add->setObjectName(QStringLiteral("add"));
    barRow->addWidget(back);
    barRow->addWidget(title, 1);
    barRow->addWidget(add);
    col->addWidget(bar);

    // Filter bar: the type filter and the search.
    auto *filterBar = new QWidget;
    filterBar->setObjectName(QStringLiteral("FoodMenuFilter"));
    filterBar->setAttribute(Qt::WA_StyledBackground);
    filterBar->setStyleSheet(QStringLiteral(
        "#FoodMenuFilter { background: #5A2D36; }"
        "#FoodMenuFilter QComboBox { color: white; background: transparent; border: none; font-size: 16px; padding: 4px; }"
        "#FoodMenuFilter QComboBox QAbstractItemView { color: black; background: white; font-size: 14px; }"
        "#FoodMenuFilter QComboBox::down-arrow { image: url(:/assets/icons/combo_arrow_white.svg); }"
        "#FoodMenuFilter QLineEdit { color: white; background: transparent; border: none; font-size: 16px; }"));
    auto *filterRow = new QHBoxLayout(filterBar);
    filterRow->setContentsMargins(8, 2, 4, 2);
    m_filter = new QComboBox(filterBar);
    m_filter->setObjectName(QStringLiteral("typeFilter"));
    m_filter->setAccessibleName(qtTrId("app.ProductType"));
    m_search = new QLineEdit(filterBar);
    m_search->setObjectName(QStringLiteral("search"));
    m_search->setPlaceholderText(qtTrId("app.Search"));
    m_search->setAccessibleName(qtTrId("app.Search"));
    m_searchButton = iconButton(QStringLiteral("search"), QT_TRID_NOOP("app.Search"), filterBar);
    m_searchButton->setObjectName(QStringLiteral("searchButton"));
    m_closeSearch = iconButton(QStringLiteral("close"), QT_TRID_NOOP("app.Close"), filterBar);
    m_closeSearch->setObjectName(QStringLiteral("closeSearch"));
    filterRow->addWidget(m_filter, 1);
    filterRow->addWidget(m_search, 1);
    filterRow->addWidget(m_searchButton);
    filterRow->addWidget(m_closeSearch);
    col->addWidget(filterBar);
    showSearch(false);
    // Types or products that could not be read: said here until read again.
    m_readAgain = bindReadAgain(m_state->reads(), content);
    col->addWidget(m_readAgain);

    // The grid of cards.
    m_model = new FoodMenuModel([this](const myAPI::Product &p) { return m_state->pictureUrl(p); }, this);
    m_grid = new QListView;
    m_grid->setObjectName(QStringLiteral("productGrid"));
    m_grid->setAccessibleName(qtTrId("app.FoodMenu"));
    m_grid->setViewMode(QListView::IconMode);
    m_grid->setFlow(QListView::LeftToRight);
    m_grid->setWrapping(true);
    m_grid->setResizeMode(QListView::Adjust);
    m_grid->setMovement(QListView::Static);
    // Holds because the delegate's sizeHint() gives the same size for each index; cards of
    // differing height would be laid out wrongly with it.
    m_grid->setUniformItemSizes(true);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setFrameShape(QFrame::NoFrame);
    // With tracking on, moves arrive with no button down too, which is why eventFilter() checks
    // for a press before it scrolls.
    m_grid->setMouseTracking(true);
    m_grid->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    m_grid->setModel(m_model);
    m_delegate = new FoodMenuCardDelegate(m_grid);
    m_grid->setItemDelegate(m_delegate);
    // Mouse events of a scroll area go to its viewport, not to the view. Qt calls the filter
    // installed last first, so the order of installation decides who sees an event before it is
    // swallowed.
    m_grid->viewport()->installEventFilter(this);
    // Installed after the drag above, so it sees the release the drag swallows.
    auto *pull = new PullToRefresh(m_grid);
    connect(pull, &PullToRefresh::pulled, this, [this] { m_state->refresh(); });
    col->addWidget(m_grid, 1);

    auto *frame = new BackgroundApp(content, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    connect(back, &QToolButton::clicked, this, [this] {
        if (Navigator *nav = Navigator::of(this))
            nav->pop();
        else
            close();
    });
    connect(add, &QToolButton::clicked, this, [this] { doEditProcess(QStringLiteral("Add"), -1); });
    connect(m_grid, &QListView::clicked, this, [this](const QModelIndex &index) {
        // The row counts within the filtered rows, so the product is looked up by its record id
        // instead; a record no longer found opens nothing.
        const int i = m_state->indexOfRecord(index.data(FoodMenuModel::RecordIdRole).toString());
        if (i >= 0)
            doEditProcess(QStringLiteral("Edit"), i);
    });
    // activated comes from a choice by the user and not from setCurrentIndex(), so the selection
    // set in bindState() does not come back here as a new choice.
    connect(m_filter, &QComboBox::activated, this, [this](int i) { m_state->chooseType(m_filter->itemText(i)); });
    connect(m_searchButton, &QToolButton::clicked, m_state, &FoodMenuState::searchSwitch);
    connect(m_closeSearch, &QToolButton::clicked, m_state, &FoodMenuState::clearSearch);
    // textEdited, unlike textChanged, stays silent on setText(), so text put in by the state is
    // not reported back to it as typing.
    connect(m_search, &QLineEdit::textEdited, m_state, &FoodMenuState::onSearch);
    // The delegate reads the cache while painting, so a repaint is enough to show a picture that
    // has just arrived.
    connect(ProductImageCache::instance(), &ProductImageCache::loaded, m_grid->viewport(),
            qOverload<>(&QWidget::update));
    // The connections must stand before initState(), or signals it emits straight away would be
    // lost.
    bindState();
    m_state->initState();
}

void FoodMenu::bindState()
{
    connect(m_state, &FoodMenuState::typesChanged, this, [this] {
        // Clearing and refilling moves the current index; blocked, the box does not announce these
        // passing values.
        const QSignalBlocker block(m_filter);
        m_filter->clear();
        for (const auto &e : m_state->typeEntries())
            m_filter->addItem(e.description);
    });
    connect(m_state, &FoodMenuState::selectionChanged, this, [this](const QString &label) {
        const QSignalBlocker block(m_filter);
        // A label that matches no entry gives -1, which leaves the box without a selection.
        m_filter->setCurrentIndex(m_filter->findText(label, Qt::MatchExactly));
    });
    connect(m_state, &FoodMenuState::listChanged, this, [this] { m_model->setRows(m_state->productListFilter()); });
    connect(m_state, &FoodMenuState::searchingChanged, this, &FoodMenu::showSearch);
    connect(m_state, &FoodMenuState::searchTextChanged, this, [this](const QString &t) {
        // setText() puts the cursor at the end, so writing back an equal text would make it jump
        // while the user types in the middle.
        if (m_search->text() != t)
            m_search->setText(t);
    });
    connect(m_state, &FoodMenuState::pictureDropped, this, [](const QString &url) {
        ProductImageCache::instance()->drop(url);
    });
    connect(m_state, &FoodMenuState::snack, this, [this](const QString &m) { showSnackBar(this, m); });
    connect(m_state, &FoodMenuState::loadingShown, this, [this](bool on) {
        // One progress dialog at a time, and none for a load reported while the screen is hidden,
        // as it still is inside the constructor.
        if (on && !m_progress && isVisible())
            m_progress = myAPI::showProgressDialog(this, qtTrId("app.Processing"));
        else if (!on)
            myAPI::closeProgressDialog(m_progress);
    });
}

void FoodMenu::showSearch(bool on)
{
    m_filter->setVisible(!on);
    m_searchButton->setVisible(!on);
    m_search->setVisible(on);
    m_closeSearch->setVisible(on);
    if (on)
        m_search->setFocus();
}

int FoodMenu::columns() const
{
    // One column for each full 280 pixels: 1000 gives 3, and 200 gives 0, raised to 1 so that
    // updateGrid() never divides by zero.
    return std::max(1, width() / 280);
}

void FoodMenu::updateGrid()
{
    const int cols = columns();
    // The view keeps room for its scroll bar when it lays out a row.
    const int room = m_grid->viewport()->width() - m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 2;
    const int w = std::max(1, room / cols);
    // Setting the grid size lays the view out again, so an unchanged width stops here; that also
    // ends a resize caused by the layout itself.
    if (m_grid->gridSize().width() == w)
        return;
    // The delegate's size and the grid's cell must stay equal, so both are set together, the
    // delegate first because the new grid size starts the layout.
    m_delegate->setCardSize(QSize(w, 110));
    m_grid->setGridSize(QSize(w, 110));
}

bool FoodMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_grid->viewport())
        return QWidget::eventFilter(watched, event);
    QScrollBar *bar = m_grid->verticalScrollBar();
    switch (event->type()) {
    case QEvent::Resize:
        updateGrid();
        break;
    case QEvent::MouseButtonPress: {
        const auto *e = static_cast<QMouseEvent *>(event);
        // The press is noted but passed on, since the view needs it to recognise a later click.
        if (e->button() == Qt::LeftButton) {
            m_dragFrom = e->position().y();
            m_dragStartValue = bar->value();
            m_dragging = false;
        }
        break;
    }
    case QEvent::MouseMove: {
        const auto *e = static_cast<QMouseEvent *>(event);
        if (m_dragFrom < 0 || !(e->buttons() & Qt::LeftButton))
            break;
        // Below kDragStart the move is left to the view, so a slightly shaky tap still opens a
        // card. Once dragging has begun, small distances scroll too.
        const qreal moved = e->position().y() - m_dragFrom;
        if (!m_dragging && std::abs(moved) < kDragStart)
            break;
        // The grid is dragged with the finger or the mouse.
        m_dragging = true;
        // Counted from the press, not from the last move, so rounding does not add up: pressed at
        // y 300 with the bar at 500, y 240 gives 500 + 60 = 560. The scroll bar keeps the value
        // within its range.
        bar->setValue(m_dragStartValue - int(moved));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        // Kept before the reset, because the fields must be ready for the next press whichever way
        // this release is handled.
        const bool dragged = m_dragging;
        m_dragFrom = -1;
        m_dragging = false;
        if (dragged)
            return true;   // a drag is no tap on a card
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void FoodMenu::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // columns() goes by the width of the whole screen widget, so the cells are worked out here as
    // well as when the viewport changes.
    updateGrid();
}

// The arguments are taken by value because the coroutine still needs them after its caller has
// returned.
QCoro::Task<> FoodMenu::doEditProcess(QString mode, int index)
{
    if (m_opening)
        co_return;   // one editor at a time, however quick the taps
    m_opening = true;
    QPointer<FoodMenu> self(this);
    const auto records = co_await m_state->doGetProductItem(mode, index);
    // The screen may have been destroyed during the wait; no member may be touched before this
    // check.
    if (!self)
        co_return;
    // Released before the result is looked at, so a read that gave no records does not block the
    // next tap.
    m_opening = false;
    if (!records)
        co_return;
    // The editor's call-back holds a guarded pointer, so a report that comes after the state is
    // gone does nothing.
    QPointer<FoodMenuState> state(m_state);
    auto back = [state](QList<myAPI::Product> list, QList<ProductModel> products, QString mode, int index, QString id,
                        QString name, QString file, QString label, QString search) {
        if (state)
            state->actionBack(list, products, mode, index, id, name, file, label, search);
    };
    // The editor receives the filter, the search text and the product list as they are now. open()
    // returns at once, and the dialog deletes itself when closed.
    auto *editor = new FoodMenuItemDialog(index, mode, *records, back, m_state->selectedTypeDesc(), m_search->text(),
                                          m_state->defaultTypeId(), m_state->productList(), this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->open();
}
