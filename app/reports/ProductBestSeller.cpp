/*
 * Shows the ranked products as cards, with a filter dialog and a pie chart on top of the same
 * rows. The page holds no report data itself: clicks change the state object, the state reloads,
 * and redraw rebuilds dates, cards and total from it. cardsOf needs nothing but a state, so it
 * works without a page.
 */
#include "ProductBestSeller.h"

#include "ProductBestSellerState.h"
#include "ReportFormat.h"
#include "ReportPickers.h"
#include "SaleCharts.h"

#include "shell/TextFormat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

ProductBestSeller::ProductBestSeller(QWidget *parent)
    : ReportPage(qtTrId("menu.product_best_seller"), 360, 120, parent)
    , m_state(new ProductBestSellerState(this))
{
    setObjectName(QStringLiteral("ProductBestSeller"));
    auto *pie = appBar()->addAction(QStringLiteral("pie_chart"), "app.PieChart");
    pie->setObjectName(QStringLiteral("pieChart"));
    connect(pie, &QToolButton::clicked, this, [this] { doPieChart(); });
    auto *filter = dateBar()->addTrailingButton(QStringLiteral("filter_list"), "app.Filter");
    filter->setObjectName(QStringLiteral("filter"));
    connect(filter, &QToolButton::clicked, this, [this] { showFilterDialog(); });
    bindDayPickers(m_state);
    connect(cards(), &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        // The row is checked against the state's list, which is a separate object from the cards
        // on screen.
        if (index.row() < m_state->menuListData.size())
            qDebug().noquote() << m_state->menuListData[index.row()].productFullName;
    });
    connect(m_state, &ReportRangeState::loadingChanged, this, &ReportPage::setBusy);
    bindState(m_state, [this] { redraw(); });
    footer()->show();
    // Fills the page from the still empty state, so that dates and a zero total stand there before
    // the first rows arrive.
    redraw();
    // Puts the first load off until the event loop runs, after construction has finished. With the
    // state as receiver, the call is dropped if the state is gone by then.
    QTimer::singleShot(0, m_state, &ProductBestSellerState::loadPref);
}

QList<ReportCard> ProductBestSeller::cardsOf(const ProductBestSellerState &s)
{
    QList<ReportCard> out;
    for (int i = 0; i < s.menuListData.size(); ++i) {
        const ProductBestSellerModel &r = s.menuListData[i];
        ReportCard c;
        // The rank is just the position in the list as received, counted from 1; nothing is sorted
        // here. A rank of 0 would hide the block.
        c.rank = i + 1;
        c.hasPicture = true;
        c.picture = s.pictureUrl(r);
        ReportCardLine name{r.productFullName};
        ReportCardLine qty{qtTrId("app.Quantity") + QStringLiteral(" : ") + TextFormat::numberFormatInt(r.sumQTY)};
        ReportCardLine amount{qtTrId("app.Amount") + QStringLiteral(" : ") + TextFormat::numberFormat(r.sumAmount)};
        // Goes over pointers so that the three locals themselves change. It has to come before
        // they are copied into c.lines, as later edits would not reach the card.
        for (ReportCardLine *l : {&name, &qty, &amount})
            l->pointSize = 14;
        c.lines = {name, qty, amount};
        out.append(c);
    }
    return out;
}

void ProductBestSeller::redraw()
{
    dateBar()->setDates(reports::dayText(m_state->dateFrom), reports::dayText(m_state->dateTo));
    cards()->setCards(cardsOf(*m_state));
    footer()->setTexts(qtTrId("app.TotalAmount"), reports::money(m_state->amountTotal));
    // While the state still holds a failure its message stays up, since a redraw also follows a
    // failed load.
    if (m_state->failure().isEmpty())
        clearFailure();
}

// Builds a dialog whose choices take effect at once: each handler closes it and passes the new
// value to the state, which stores it and loads again. There is therefore nothing to confirm or
// undo. The dialog deletes itself on closing, so a caller must not keep the returned pointer
// beyond that.
QDialog *ProductBestSeller::showFilterDialog()
{
    auto *d = new QDialog(this);
    d->setObjectName(QStringLiteral("filterDialog"));
    d->setWindowTitle(qtTrId("app.Filter"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    auto *outer = new QVBoxLayout(d);
    auto *title = new QLabel(qtTrId("app.Filter"), d);
    title->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    outer->addWidget(title);
    auto *scroll = new QScrollArea(d);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Has no parent until setWidget hands it to the scroll area below.
    auto *content = new QWidget;
    auto *col = new QVBoxLayout(content);
    auto bold = [content](const QString &text) {
        auto *l = new QLabel(text, content);
        l->setStyleSheet(QStringLiteral("font-weight: bold;"));
        return l;
    };
    auto divider = [content] {
        auto *line = new QFrame(content);
        line->setFrameShape(QFrame::HLine);
        return line;
    };
    col->addWidget(bold(qtTrId("app.SortBy")));
    const QList<QPair<QString, const char *>> sorts{{QStringLiteral("Qty"), "app.Quantity"},
                                                    {QStringLiteral("Amount"), "app.Amount"}};
    for (const auto &[value, label] : sorts) {
        auto *radio = new QRadioButton(qtTrId(label), content);
        radio->setObjectName(QStringLiteral("sort") + value);
        radio->setAccessibleName(qtTrId(label));
        // Preselecting does not start a load, because the handler listens to clicked, which
        // setChecked does not emit. The radios exclude each other through their common parent.
        radio->setChecked(m_state->sort == value);
        col->addWidget(radio);
        connect(radio, &QRadioButton::clicked, d, [this, d, value] {
            // A radio that is already checked still emits clicked; the dialog then stays open and
            // nothing is loaded.
            if (value == m_state->sort)
                return;
            // Deletion on close is deferred to the event loop, so the dialog and this handler
            // outlive the call.
            d->close();
            m_state->chooseSort(value);
        });
    }
    col->addWidget(divider());
    auto *selected = new QCheckBox(content);
    selected->setObjectName(QStringLiteral("selectItems"));
    selected->setText(qtTrId("app.SelectItems"));
    selected->setAccessibleName(qtTrId("app.SelectItems"));
    selected->setStyleSheet(QStringLiteral("font-weight: bold;"));
    selected->setChecked(m_state->selectedItemsOnly == u"1");
    col->addWidget(selected);
    connect(selected, &QCheckBox::clicked, d, [this, d](bool on) {
        d->close();
        m_state->chooseSelectedItemsOnly(on);
    });
    col->addWidget(divider());
    col->addWidget(bold(qtTrId("app.Ranking")));
    auto *limit = new QComboBox(content);
    limit->setObjectName(QStringLiteral("limit"));
    limit->setAccessibleName(qtTrId("app.Ranking"));
    for (const QString &choice : ProductBestSellerState::limitChoices())
        limit->addItem(qtTrId("app.Top") + QLatin1Char(' ') + choice, choice);
    // A limit that is not among the choices gives index -1, which is raised to 0, the first entry.
    // A limit of "50" selects index 2.
    limit->setCurrentIndex(qMax(0, int(ProductBestSellerState::limitChoices().indexOf(m_state->limit))));
    col->addWidget(limit);
    // Also the entry already shown reloads.
    connect(limit, qOverload<int>(&QComboBox::activated), d, [this, d, limit](int index) {
        // The item data holds the bare number, such as "20", while the visible text carries the
        // translated prefix.
        const QString choice = limit->itemData(index).toString();
        d->close();
        m_state->chooseLimit(choice);
    });
    col->addStretch(1);
    // Comes after the layout is in place, as QScrollArea requires for the content to show.
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    auto *buttons = new QDialogButtonBox(d);
    auto *close = buttons->addButton(qtTrId("app.Close"), QDialogButtonBox::RejectRole);
    close->setAccessibleName(qtTrId("app.Close"));
    connect(buttons, &QDialogButtonBox::rejected, d, &QDialog::reject);
    outer->addWidget(buttons);
    d->resize(360, 420);
    // Opens window-modal without blocking, so the pointer is returned while the dialog is still
    // up.
    d->open();
    return d;
}

QWidget *ProductBestSeller::doPieChart()
{
    auto *page = new ChartPage(m_state->pieTitle(), reports::salePieChart(m_state->pieItems()));
    reports::pushPage(this, page);
    return page;
}
