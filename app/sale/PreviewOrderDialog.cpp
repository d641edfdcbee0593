/*
 * Shows one order's lines and totals and lets the user cancel a line, cancel the whole order or
 * print it. PreviewOrderDialogState owns the data; its signals drive redrawLines(), the customer
 * label and redrawTotals(), and the table reads the lines straight from it. The three actions are
 * coroutines that share m_busy, so a new one is refused while the state is working on another.
 * After each wait they check that the dialog still exists before touching it.
 */
#include "PreviewOrderDialog.h"

#include "PreviewOrderDialogState.h"

#include "shell/ConfirmDialog.h"
#include "shell/Icons.h"
#include "shell/OrderPreviewTitle.h"
#include "shell/ReadAgainBinding.h"
#include "shell/RowsModel.h"
#include "shell/SnackBar.h"
#include "shell/TextFormat.h"
#include "printing/PrintQuestion.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

QString lineDescription(const OrderListModel &l)
{
    return mixChoice(l.productName, l.choiceValue1, l.choiceValue2, l.choiceValue3, l.optionName1, l.optionValue1,
                     l.optionName2, l.optionValue2, l.optionName3, l.optionValue3, l.optionName4, l.optionValue4,
                     l.optionName5, l.optionValue5, l.optionName6, l.optionValue6, l.remark);
}

QLabel *bandLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("color: white; font-size: 13pt;"));
    return l;
}

} // namespace

PreviewOrderDialog::PreviewOrderDialog(const QString &orderID, const QString &tableNo, const QString &tableName,
                                       const QString &customerCode, const QString &mode, QWidget *parent)
    : QDialog(parent), m_state(new PreviewOrderDialogState(orderID, tableNo, tableName, customerCode, mode, this))
{
    setObjectName(QStringLiteral("PreviewOrderDialog"));
    setModal(true);
    setAccessibleName(orderID);
    // Without a primary screen a 1024x768 one is assumed, giving a height of 688. The height does
    // not go below 400, even where the screen less 80 is smaller.
    const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableSize()
                                                           : QSize(1024, 768);
    setMaximumWidth(480);
    resize(480, std::max(400, screen.height() - 80));

    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    // The title's callbacks hold a guarded pointer, so a late call after the dialog is gone does
    // nothing.
    QPointer<PreviewOrderDialog> self(this);
    auto *title = new OrderPreviewTitle(
        orderID, [self] { if (self) self->cancelOrder(); }, [self] { if (self) self->reject(); },
        [self] { if (self) self->printOrder(); }, this);
    // Kept so that redrawLines() can show or hide it along with the delete column; that method
    // also copes with a null pointer here.
    m_cancel = title->button(QStringLiteral("app.Cancel"));
    col->addWidget(title);

    auto *sub = new QWidget(this);
    sub->setObjectName(QStringLiteral("previewSubtitle"));
    sub->setAttribute(Qt::WA_StyledBackground);
    // The selector names the object, so the dark band does not spread to the labels inside it;
    // renaming the widget would lose the colour.
    sub->setStyleSheet(QStringLiteral("QWidget#previewSubtitle { background: #37474F; }"));
    auto *subRow = new QHBoxLayout(sub);
    subRow->setContentsMargins(10, 6, 10, 6);
    auto *person = new QLabel(sub);
    person->setPixmap(Icons::pixmap(QStringLiteral("person"), Qt::white, 22));
    subRow->addWidget(person);
    m_customer = bandLabel(QString(), sub);
    m_customer->setObjectName(QStringLiteral("previewCustomer"));
    subRow->addWidget(m_customer, 1);
    auto *table = new QLabel(sub);
    table->setPixmap(Icons::pixmap(QStringLiteral("sale_table"), Qt::white, 30));
    subRow->addWidget(table);
    subRow->addWidget(bandLabel(tableName, sub));
    col->addWidget(sub);
    m_readAgain = bindReadAgain(m_state->reads(), this);
    col->addWidget(m_readAgain);

    // The model keeps no copy of the lines: both callbacks look into ListData when the view asks.
    // Any change to the list therefore has to be followed by a reset, which redrawLines() does.
    m_model = new RowsModel(5, [this] { return int(m_state->ListData.size()); },
                            [this](int row, int column, int role) -> QVariant {
                                const OrderListModel &l = m_state->ListData.at(row);
                                if (role == Qt::TextAlignmentRole)
                                    return column == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                                       : int(Qt::AlignRight | Qt::AlignVCenter);
                                // The delete column is settled here for every remaining role,
                                // before the text columns: an icon to see, and a tooltip and
                                // accessible text naming the product the click would cancel.
                                if (column == kDeleteColumn) {
                                    if (role == Qt::DecorationRole)
                                        return Icons::icon(QStringLiteral("delete"), QColor(0xD3, 0x2F, 0x2F));
                                    if (role == Qt::ToolTipRole || role == Qt::AccessibleTextRole)
                                        return qtTrId("app.Cancel") + QLatin1Char(' ') + l.productName;
                                    return {};
                                }
                                // Roles such as font or background get an empty value, which
                                // leaves the view to its defaults.
                                if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
                                    return {};
                                switch (column) {
                                case 0:
                                    // The number is the row position plus one, so the lines
                                    // renumber themselves when the list changes.
                                    return QString::number(row + 1) + QStringLiteral(". ") + lineDescription(l);
                                case 1:
                                    return l.orderQty;
                                case 2:
                                    // The option values go into the unit price first, and that
                                    // mixed price is then combined with the quantity, so the
                                    // amount is for the whole line.
                                    return TextFormat::calcTotalAmount(
                                        l.orderQty, TextFormat::calcMixPrice(l.orderPrice, l.optionValue1,
                                                                             l.optionValue2, l.optionValue3,
                                                                             l.optionValue4, l.optionValue5,
                                                                             l.optionValue6));
                                case 3:
                                    // A star marks lines whose discountAble is "0"; any other
                                    // value, empty included, gives a blank.
                                    return l.discountAble == QLatin1String("0") ? QStringLiteral("*")
                                                                                  : QStringLiteral(" ");
                                default:
                                    return {};
                                }
                            },
                            this);
    m_lines = new QTableView(this);
    m_lines->setObjectName(QStringLiteral("orderLines"));
    m_lines->setAccessibleName(orderID);
    m_lines->setModel(m_model);
    m_lines->horizontalHeader()->hide();
    m_lines->verticalHeader()->hide();
    m_lines->setShowGrid(false);
    m_lines->setWordWrap(true);
    m_lines->setSelectionMode(QAbstractItemView::NoSelection);
    m_lines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The description takes whatever width the other four columns leave. Together with word wrap
    // and row heights fitted to contents, a long description grows downwards instead of being cut.
    m_lines->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 5; ++c)
        m_lines->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    m_lines->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_lines->setStyleSheet(QStringLiteral("QTableView { font-size: 12pt; }"));
    // Only the delete column reacts to a click; since selection and editing are off, clicks
    // elsewhere do nothing here.
    connect(m_lines, &QTableView::clicked, this, [this](const QModelIndex &i) {
        if (i.column() == kDeleteColumn)
            cancelLine(i.row());
    });
    col->addWidget(m_lines, 1);

    auto *footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("previewFooter"));
    footer->setAttribute(Qt::WA_StyledBackground);
    footer->setStyleSheet(QStringLiteral("QWidget#previewFooter { background: #37474F; }"));
    auto *grid = new QGridLayout(footer);
    grid->setContentsMargins(12, 8, 12, 8);
    // Label and amount share the index i and the grid row, and redrawTotals() relies on that
    // pairing.
    for (int i = 0; i < 4; ++i) {
        m_labels[i] = bandLabel(QString(), footer);
        m_amounts[i] = bandLabel(QString(), footer);
        m_amounts[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(m_labels[i], i, 0);
        grid->addWidget(m_amounts[i], i, 1);
    }
    m_amounts[3]->setObjectName(QStringLiteral("previewGrandTotal"));
    col->addWidget(footer);

    connect(m_state, &PreviewOrderDialogState::linesChanged, this, &PreviewOrderDialog::redrawLines);
    connect(m_state, &PreviewOrderDialogState::customerChanged, this,
            [this] { m_customer->setText(m_state->customerName); });
    connect(m_state, &PreviewOrderDialogState::totalsChanged, this, &PreviewOrderDialog::redrawTotals);
    // Both are drawn once from the state as it stands, which sets the cancel controls and fills in
    // the captions. doInitial() comes last so that its signals find their slots connected.
    redrawLines();
    redrawTotals();
    m_state->doInitial();
}

// The model is reset first because the list may have changed size. The right to cancel is asked
// anew on each redraw, so the delete column and the title's button stay in step.
void PreviewOrderDialog::redrawLines()
{
    m_model->reset();
    const bool may = m_state->mayCancel();
    m_lines->setColumnHidden(kDeleteColumn, !may);
    if (m_cancel)
        m_cancel->setVisible(may);
}

void PreviewOrderDialog::redrawTotals()
{
    const sale::SaleSummary &s = m_state->summary;
    m_labels[0]->setText(qtTrId("app.ProductAmount"));
    m_labels[1]->setText(QStringLiteral("- ") + qtTrId("app.Discount") + QLatin1Char(' ')
                         + TextFormat::discountDescription(m_state->productAmountText(),
                                                           m_state->allowDiscountAmountText(),
                                                           m_state->discountPercentText(),
                                                           m_state->discountAmountText()));
    m_labels[2]->setText(QStringLiteral("+ ") + qtTrId("app.ServiceCharge") + QLatin1Char(' ')
                         + TextFormat::serviceChargeDescription(sale::numberText(m_state->serviceCharge),
                                                                m_state->serviceAmountText()));
    m_labels[3]->setText(qtTrId("app.TotalAmount"));
    // The order must match the captions above: products, discount, service charge, grand total.
    // The signs are part of the captions, not of the amounts.
    const Money values[4] = {s.productAmount, s.discountAmount, s.serviceAmount, s.grandTotalValue};
    for (int i = 0; i < 4; ++i)
        m_amounts[i]->setText(values[i].displayText());
}

QCoro::Task<> PreviewOrderDialog::cancelLine(int row)
{
    // The row comes from a click, so it is checked against the list before at() is used on it.
    if (m_busy || row < 0 || row >= m_state->ListData.size())
        co_return;
    if (!m_state->mayCancel()) {
        showSnackBar(this, qtTrId("app.NotAllowReceiptCancel"));
        co_return;
    }
    // A copy rather than a reference, since the list may be replaced while the question is open.
    const OrderListModel line = m_state->ListData.at(row);
    // A line with quantity "0" has nothing left to cancel, so the click passes without a question.
    if (line.orderQty == QLatin1String("0"))
        co_return;
    QPointer<PreviewOrderDialog> self(this);
    const QString question = qtTrId("app.DoYouWantCancel") + QLatin1Char(' ') + line.productName + QStringLiteral(" ?");
    const bool yes = co_await ConfirmDialog::ask(this, qtTrId("msg.Warning"), question);
    // self is tested first: if the dialog was destroyed during the wait, no member may be read any
    // more.
    if (!self || !yes)
        co_return;
    m_busy = true;
    const sale::TableAction done = co_await m_state->cancelLine(row);
    if (!self)
        co_return;
    m_busy = false;
    // Only a failure that brings a message is shown; success is silent here.
    if (!done.ok() && !done.message.isEmpty())
        showSnackBar(this, done.message);
}

QCoro::Task<> PreviewOrderDialog::cancelOrder()
{
    if (m_busy)
        co_return;
    if (!m_state->mayCancel()) {
        showSnackBar(this, qtTrId("app.NotAllowReceiptCancel"));
        co_return;
    }
    QPointer<PreviewOrderDialog> self(this);
    const QString question =
        qtTrId("app.doYouWantCancelOrder") + QLatin1Char(' ') + m_state->orderID + QStringLiteral(" ?");
    const bool yes = co_await ConfirmDialog::ask(this, qtTrId("app.Warning"), question);
    if (!self || !yes)
        co_return;
    // Raised only after the user agrees, and lowered once the state has answered, whatever the
    // outcome.
    m_busy = true;
    const sale::TableAction done = co_await m_state->cancelOrder();
    if (!self)
        co_return;
    m_busy = false;
    if (done.ok()) {
        // The success note goes to the parent when there is one, because this dialog closes right
        // after it. On failure the dialog stays open, and the message appears on it instead.
        showSnackBar(parentWidget() ? parentWidget() : this,
                     qtTrId("msg.CancelOrderOf") + QLatin1Char(' ') + m_state->orderID);
        accept();
    } else if (!done.message.isEmpty()) {
        showSnackBar(this, done.message);
    }
}

QCoro::Task<> PreviewOrderDialog::printOrder()
{
    if (m_busy)
        co_return;
    QPointer<PreviewOrderDialog> self(this);
    // Set before the prompts are prepared, so another press on print or cancel is ignored until
    // the job ends.
    m_busy = true;
    PrintJobs::Prompts prompts = PrintQuestion::promptsOver(this);
    // Each ticket says how it went (order, department, printer) as it ends.
    QPointer<QWidget> host = parentWidget() ? parentWidget() : this;
    // Shared with the told callback, which may be copied into the print job and must not point
    // into this coroutine's own frame.
    auto toldAny = std::make_shared<bool>(false);
    prompts.told = [host, toldAny](const QString &text, bool done) {
        *toldAny = true;
        if (host)
            showSnackBar(host, text, done);
    };
    const int printed = co_await m_state->doPrintOrder(prompts);
    if (!self)
        co_return;
    m_busy = false;
    // A closing message is given only when no ticket reported by itself. Any printed count above 0
    // reads as success; at 0 the failure text is added after a colon if there is one, otherwise
    // the general notice stands alone.
    if (!*toldAny && host) {
        const QString failure = m_state->printFailure();
        showSnackBar(host, printed > 0        ? qtTrId("app.PrintedSuccessfully")
                           : failure.isEmpty() ? qtTrId("app.PrinterFailure")
                                               : qtTrId("app.PrinterFailure") + QStringLiteral(": ") + failure);
    }
    // The preview closes after printing whether or not anything was printed, which is why the
    // messages go to the host.
    accept();
}
