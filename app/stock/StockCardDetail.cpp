/*
 * Shows one product item: picture, figures and totals in a head card, and its stock movements over
 * a range of days in a history card. StockCardDetailState reads the data and holds the date range;
 * its signals make showInfo() and showMovements() redraw the page from it. The date dialog writes
 * each picked day into the state, and Apply has the state load that range. The page's width
 * decides how the movement rows are drawn and how tall the picture is, set anew on each resize.
 */
#include "StockCardDetail.h"

#include "shell/PullToRefresh.h"
#include "StockCardDetailState.h"
#include "shell/ReadAgainBinding.h"
#include "StockDatePicker.h"
#include "StockFormat.h"
#include "StockMovementDelegate.h"
#include "StockPictures.h"
#include "StockProductDelegate.h"
#include "StockTitleBar.h"

#include "shell/Navigator.h"
#include "shell/SnackBar.h"
#include "shell/Spinner.h"

#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// The item's picture, drawn as the product cards draw theirs.
class PictureBox : public QWidget
{
public:
    PictureBox(QString url, QWidget *parent) : QWidget(parent), m_url(std::move(url))
    {
        // Reacts to each arrival, whichever picture it was; the repaint draws by m_url again, so
        // the item's picture shows up once it is there.
        connect(&StockPictures::instance(), &StockPictures::arrived, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        StockProductDelegate::paintPicture(&p, rect(), m_url, true);
    }

private:
    QString m_url;
};

QLabel *valueLabel(QWidget *parent, const QString &accessible, const QString &style)
{
    auto *l = new QLabel(parent);
    // Set apart from the text, because the label starts empty and later holds only a bare figure;
    // a screen reader has to say which one it is.
    l->setAccessibleName(accessible);
    l->setStyleSheet(style);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QFrame *card(QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QStringLiteral("StockDetailCard"));
    // The selector names the object because labels are QFrames as well; a plain QFrame rule would
    // give the labels inside the card white rounded boxes of their own.
    f->setStyleSheet(QStringLiteral("QFrame#StockDetailCard { background: white; border-radius: 12px; }"));
    return f;
}
} // namespace

StockCardDetail::StockCardDetail(QString recordID, QString item, QString productName, QString productTypeName,
                                 QString imageUrl, QWidget *parent)
    : QWidget(parent), m_state(new StockCardDetailState(recordID, item, this)), m_imageUrl(std::move(imageUrl))
{
    setObjectName(QStringLiteral("StockCardDetail"));
    QVBoxLayout *col = nullptr;
    m_title = StockTitleBar::frame(this, qtTrId("menu.stock_card"), &col);
    QWidget *content = col->parentWidget();
    connect(m_title, &StockTitleBar::backClicked, this, [this] { closeRoute(this); });
    m_title->addAction(QStringLiteral("stock_filter_list"), "app.SelectDateRange", [this] { showDateFilterDialog(); });

    col->addWidget(bindReadAgain(m_state->reads(), content));
    m_body = new QStackedWidget(content);
    // Page 0 of the stack, the detail page being page 1; the setCurrentIndex() calls below count
    // on this order.
    auto *wait = new QWidget(m_body);
    (new QVBoxLayout(wait))->addWidget(new Spinner(wait, 40, Qt::white), 0, Qt::AlignCenter);
    m_body->addWidget(wait);

    auto *page = new QWidget(m_body);
    auto *pageCol = new QVBoxLayout(page);
    pageCol->setContentsMargins(12, 12, 12, 12);
    pageCol->setSpacing(12);

    // The header card.
    QFrame *head = card(page);
    auto *headCol = new QVBoxLayout(head);
    auto *upper = new QHBoxLayout;
    m_picture = new PictureBox(m_imageUrl, head);
    m_picture->setAccessibleName(productName);
    upper->addWidget(m_picture, 2);
    auto *facts = new QVBoxLayout;
    auto *name = new QLabel(productName, head);
    name->setWordWrap(true);
    // Keeps a long wrapped name from pushing the figures down; what does not fit into 48 pixels is
    // cut off.
    name->setMaximumHeight(48);
    name->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 700; color: #212121;"));
    name->setAccessibleName(productName);
    facts->addWidget(name);
    auto *type = new QLabel(qtTrId("app.ProductType") + QStringLiteral(": ") + productTypeName, head);
    type->setStyleSheet(QStringLiteral("color: #757575;"));
    type->setAccessibleName(type->text());
    facts->addWidget(type);
    auto *grid = new QGridLayout;
    const auto addRow = [&](int row, const char *key, QLabel *value) {
        auto *l = new QLabel(qtTrId(key), head);
        l->setStyleSheet(QStringLiteral("color: #424242;"));
        grid->addWidget(l, row, 0);
        grid->addWidget(value, row, 1);
    };
    m_onHand = valueLabel(head, qtTrId("app.OnHand"), QString());
    m_cost = valueLabel(head, qtTrId("app.Cost"), QStringLiteral("color: #EF6C00; font-weight: 600;"));
    m_price = valueLabel(head, qtTrId("app.Price"), QStringLiteral("color: #2E7D32; font-weight: 600;"));
    addRow(0, "app.OnHand", m_onHand);
    addRow(1, "app.Cost", m_cost);
    addRow(2, "app.Price", m_price);
    facts->addLayout(grid);
    upper->addLayout(facts, 3);
    headCol->addLayout(upper);
    auto *rule = new QFrame(head);
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color: #E0E0E0;"));
    headCol->addWidget(rule);
    auto *totals = new QHBoxLayout;
    // Takes the member pointer by reference and fills it, so that showInfo() can set the figure
    // later. Both boxes therefore have to be built before showInfo() is first called.
    const auto totalBox = [&](const char *key, const QString &bg, const QString &fg, QLabel *&value) {
        auto *box = new QFrame(head);
        box->setObjectName(QStringLiteral("StockTotalBox"));
        box->setStyleSheet(QStringLiteral("QFrame#StockTotalBox { background: %1; border-radius: 8px; }").arg(bg));
        auto *bc = new QVBoxLayout(box);
        auto *l = new QLabel(qtTrId(key), box);
        l->setStyleSheet(QStringLiteral("color: #616161; font-size: 12px;"));
        bc->addWidget(l);
        value = new QLabel(box);
        value->setAccessibleName(qtTrId(key));
        value->setStyleSheet(QStringLiteral("color: %1; font-size: 16px; font-weight: 700;").arg(fg));
        bc->addWidget(value);
        totals->addWidget(box, 1);
    };
    totalBox("app.TotalCostValue", QStringLiteral("#FFF3E0"), QStringLiteral("#E65100"), m_totalCost);
    totalBox("app.TotalProductValue", QStringLiteral("#E8F5E9"), QStringLiteral("#1B5E20"), m_totalValue);
    headCol->addLayout(totals);
    pageCol->addWidget(head);

    // The history card.
    QFrame *history = card(page);
    auto *histCol = new QVBoxLayout(history);
    m_heading = new QLabel(history);
    m_heading->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 700; color: #212121;"));
    histCol->addWidget(m_heading);
    m_none = new QLabel(qtTrId("app.NoTransactionsFound"), history);
    m_none->setStyleSheet(QStringLiteral("color: #9E9E9E;"));
    m_none->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    histCol->addWidget(m_none);
    m_model = new StockMovementModel(this);
    m_delegate = new StockMovementDelegate(this);
    m_list = new QListView(history);
    m_list->setAccessibleName(qtTrId("app.TransactionHistory"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(m_delegate);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    histCol->addWidget(m_list, 1);
    histCol->addStretch(0);
    pageCol->addWidget(history, 1);
    m_body->addWidget(page);
    col->addWidget(m_body, 1);


    auto *pull = new PullToRefresh(m_list);
    connect(pull, &PullToRefresh::pulled, this, [this] { m_state->loadStockTransactions(); });
    connect(m_state, &StockCardDetailState::productInfoChanged, this, &StockCardDetail::showInfo);
    connect(m_state, &StockCardDetailState::movementsChanged, this, &StockCardDetail::showMovements);
    // The spinner covers the page only while there are no movements to show; a reload with rows
    // present leaves them readable.
    connect(m_state, &StockCardDetailState::loadingChanged, this, [this](bool loading) {
        m_body->setCurrentIndex(loading && m_state->movements().isEmpty() ? 0 : 1);
    });
    connect(m_state, &StockCardDetailState::readFailed, this,
            [this] { showSnackBar(this, m_state->reads()->text()); });
    // Both are called by hand once, so the page has its heading and its labels set before anything
    // is read.
    showInfo();
    showMovements();
    m_body->setCurrentIndex(1);
    // Comes last: its signals need the connections above, and a loadingChanged() from it may turn
    // the page to the spinner again.
    m_state->initializeData();
}

// Uses the delegate, the picture and the list without null checks, so the constructor has to
// create all three before the first resize event.
void StockCardDetail::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // 599 pixels is narrow and gives a 170 pixel picture; 600 is wide and gives 220.
    const bool narrow = e->size().width() < 600;
    m_delegate->setNarrow(narrow);
    m_picture->setFixedHeight(narrow ? 170 : 220);
    // The delegate's mode changes without the model knowing, so the list is told to lay its rows
    // out again.
    m_list->doItemsLayout();
}

void StockCardDetail::showInfo()
{
    m_onHand->setText(m_state->onHandText());
    // The whole style sheet is written anew each time, since the colour depends on the quantity
    // just read: red when the state calls it low, green otherwise.
    m_onHand->setStyleSheet(QStringLiteral("font-weight: 700; color: %1;")
                                .arg(m_state->onHandLow() ? QStringLiteral("#C62828") : QStringLiteral("#2E7D32")));
    // A figure not read shows nothing, never a zero.
    const auto baht = [](const QString &t) { return t.isEmpty() ? QString() : QStringLiteral("฿") + t; };
    m_cost->setText(baht(m_state->costText()));
    m_price->setText(baht(m_state->priceText()));
    m_totalCost->setText(baht(m_state->totalCostText()));
    m_totalValue->setText(baht(m_state->totalValueText()));
}

void StockCardDetail::showMovements()
{
    m_model->setRows(m_state->movements());
    const int n = int(m_state->movements().size());
    // With nothing read and no rows the heading stands bare, and list and note are both hidden. A
    // range read without movements gives (0) and the note; three movements read give (3) and the
    // list.
    m_heading->setText(m_state->movementsRead() ? qtTrId("app.TransactionHistory") + QStringLiteral(" (")
                                                      + QString::number(n) + QLatin1Char(')')
                                                : qtTrId("app.TransactionHistory"));
    // "No transactions" only for a range read without any.
    m_none->setVisible(n == 0 && m_state->movementsRead());
    m_list->setVisible(n > 0);
}

// Returns while the dialog is still on screen, as open() does not block. The dialog deletes itself
// on close, so a caller that keeps the pointer needs a guard.
QWidget *StockCardDetail::showDateFilterDialog()
{
    auto *dlg = new QDialog(this);
    dlg->setObjectName(QStringLiteral("StockDateRangeDialog"));
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setWindowTitle(qtTrId("app.SelectDateRange"));
    auto *col = new QVBoxLayout(dlg);
    auto *title = new QLabel(qtTrId("app.SelectDateRange"), dlg);
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
    col->addWidget(title);
    const auto dateButton = [&](const char *key) {
        auto *b = new QPushButton(dlg);
        b->setAccessibleName(qtTrId(key));
        b->setMinimumHeight(52);
        b->setStyleSheet(QStringLiteral("text-align: left; padding: 6px 12px;"));
        col->addWidget(b);
        return b;
    };
    QPushButton *from = dateButton("app.FromDate");
    QPushButton *to = dateButton("app.ToDate");
    // Reads both days from the state, so the buttons show the range it holds and the dialog keeps
    // no copy of its own.
    const auto refresh = [this, from, to] {
        from->setText(qtTrId("app.FromDate") + QLatin1Char('\n') + StockFormat::dmy(m_state->dateFrom()));
        to->setText(qtTrId("app.ToDate") + QLatin1Char('\n') + StockFormat::dmy(m_state->dateTo()));
    };
    refresh();
    const auto pickInto = [this, dlg, refresh](bool isFrom) -> QCoro::Task<> {
        // The dialog, and with it this lambda and its captures, may be gone once the picker
        // returns. The guard lives in the coroutine itself and is tested before anything captured
        // is used again.
        QPointer<QDialog> guard(dlg);
        const QDate start = isFrom ? m_state->dateFrom() : m_state->dateTo();
        const QDate first(2020, 1, 1);
        const QDate last = QDate::currentDate();
        const auto picked = co_await StockDatePicker::pick(dlg, start, first, last);
        if (!guard || !picked)
            co_return;
        // setRange() takes both ends, so the one not picked is handed back as it was. Their order
        // is checked on Apply and not here, which lets the user move either end first.
        if (isFrom)
            m_state->setRange(*picked, m_state->dateTo());
        else
            m_state->setRange(m_state->dateFrom(), *picked);
        refresh();
    };
    connect(from, &QPushButton::clicked, dlg, [pickInto] { pickInto(true); });
    connect(to, &QPushButton::clicked, dlg, [pickInto] { pickInto(false); });
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    auto *cancel = new QPushButton(qtTrId("app.Cancel"), dlg);
    cancel->setAccessibleName(cancel->text());
    auto *apply = new QPushButton(qtTrId("app.Apply"), dlg);
    apply->setAccessibleName(apply->text());
    apply->setObjectName(QStringLiteral("StockApplyRange"));
    connect(cancel, &QPushButton::clicked, dlg, &QDialog::reject);
    connect(apply, &QPushButton::clicked, dlg, [this, dlg]() -> QCoro::Task<> {
        QPointer<QDialog> guard(dlg);
        QPointer<StockCardDetail> self(this);
        // Equal days pass as a range of one day; only a start after the end is refused, and the
        // dialog stays open for correction.
        if (m_state->dateFrom() > m_state->dateTo()) {
            showPlainSnack(this, qtTrId("app.InvalidDateRange"));
            co_return;
        }
        // The dialog stays open until the load is done. It or the page may be closed meanwhile,
        // hence both guards before accept().
        co_await m_state->applyRange(m_state->dateFrom(), m_state->dateTo());
        if (self && guard)
            dlg->accept();
    });
    row->addWidget(cancel);
    row->addWidget(apply);
    col->addLayout(row);
    dlg->open();
    return dlg;
}
