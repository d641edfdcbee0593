/*
 * Shows one receipt with its lines and totals, and lets the user reprint or cancel it. The header
 * handed in fills the title, table name and totals at once, while customer, lines and the
 * in-progress note arrive through signals of the state, which does the reading, printing and
 * cancelling. The widgets are built and connected before the load is started at the end of the
 * constructor. Cancelling passes through a right check and a question before the state acts, and
 * its result decides whether the view closes.
 */
#include "ViewReceiptDialog.h"

#include "shell/ConfirmDialog.h"
#include "shell/ReadAgainBinding.h"
#include "shell/Icons.h"
#include "shell/ReceiptViewTitle.h"
#include "shell/RowsModel.h"
#include "shell/ScreenFit.h"
#include "shell/SnackBar.h"
#include "shell/TextFormat.h"
#include "printing/PrintQuestion.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Makes a caption with its formatted amount at the right. The labels belong to the parent widget,
// but the returned layout has no owner until the caller adds it to another one. The object name
// goes on the amount label.
QHBoxLayout *totalRow(QWidget *parent, const QString &label, const QString &amount, const char *name)
{
    auto *row = new QHBoxLayout;
    auto *l = new QLabel(label, parent);
    auto *a = new QLabel(TextFormat::numberFormat(amount), parent);
    a->setObjectName(QString::fromLatin1(name));
    row->addWidget(l, 1);
    row->addWidget(a);
    return row;
}
} // namespace

ViewReceiptDialog::ViewReceiptDialog(ViewReceiptDialogState::OnCancel onCancel, ViewReceiptDialogState::Header header,
                                     QWidget *parent)
    : QDialog(parent), m_state(new ViewReceiptDialogState(std::move(onCancel), std::move(header), this))
{
    setObjectName(QStringLiteral("ViewReceiptDialog"));
    setModal(true);
    setMaximumWidth(480);
    setMinimumWidth(380);
    const auto &h = m_state->header;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    // The title's buttons call back through this guard, so a call that comes after the view is
    // gone does nothing.
    QPointer<ViewReceiptDialog> self(this);
    auto *title = new ReceiptViewTitle(
        h.status, qtTrId("app.Receipt") + QLatin1Char(' ') + h.docNo,
        [self] {
            if (self)
                self->showDialogCancel();
        },
        [self] {
            if (self)
                self->reject();
        },
        [self] {
            if (self)
                self->reprint();
        },
        this);
    layout->addWidget(title);
    layout->addWidget(bindReadAgain(m_state->reads(), this));
    // Cancel waits for the receipt's lines: without them no stock would go
    // back. Without the right it answers at once, with its note.
    if (QToolButton *cancel = title->button(QStringLiteral("app.Cancel"))) {
        // Set once for the present state, then again on each signal; without the first call the
        // button would keep its default until something changed.
        cancel->setEnabled(m_state->cancelAnswers());
        connect(m_state, &ViewReceiptDialogState::cancelAvailable, cancel,
                [this, cancel] { cancel->setEnabled(m_state->cancelAnswers()); });
    }

    auto *who = new QHBoxLayout;
    who->setContentsMargins(12, 4, 12, 4);
    // Starts empty; the name is filled in when the state reports the customer.
    m_customer = new QLabel(this);
    m_customer->setObjectName(QStringLiteral("customerName"));
    auto *table = new QLabel(h.tableName, this);
    table->setObjectName(QStringLiteral("tableName"));
    auto icon = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setPixmap(Icons::pixmap(QString::fromLatin1(name), QColor(0x55, 0x55, 0x55), 20));
        return l;
    };
    who->addWidget(icon("person"));
    who->addWidget(m_customer, 1);
    who->addWidget(icon("sale_table"));
    who->addWidget(table);
    layout->addLayout(who);
    // A receipt in progress says so above its lines: it is not a paid receipt.
    auto *note = new QLabel(this);
    note->setObjectName(QStringLiteral("inProgressNote"));
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("background: #FFF3E0; color: #7A4100; padding: 4px 12px;"));
    // Hidden until the state reports a note, and hidden again when a later report carries an empty
    // one, so a receipt not in progress shows no empty band.
    note->hide();
    connect(m_state, &ViewReceiptDialogState::stateChanged, note, [this, note] {
        note->setText(m_state->inProgressNote);
        note->setAccessibleName(note->text());
        note->setVisible(!note->text().isEmpty());
    });
    layout->addWidget(note);

    // The model holds no lines itself: the row count and each cell are taken from the state when
    // asked. After the state's list changes the model must be reset, as redrawLines() does, or the
    // view would work with an outdated count.
    m_model = new RowsModel(5, [this] { return int(m_state->receiptItemData.size()); },
                            [this](int row, int column, int role) -> QVariant {
                                const ReceiptListModel &l = m_state->receiptItemData.at(row);
                                // Only the description is left aligned; position, quantity, amount
                                // and the mark are right aligned.
                                if (role == Qt::TextAlignmentRole)
                                    return column == 1 ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                                       : int(Qt::AlignRight | Qt::AlignVCenter);
                                if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
                                    return {};
                                switch (column) {
                                case 0: return QString::number(row + 1) + QStringLiteral(". ");
                                case 1:
                                    // Product, choices, options and remark are joined into one
                                    // text, which can be long; this is why the column stretches
                                    // and wraps.
                                    return mixChoice(l.productName, l.choiceValue1, l.choiceValue2, l.choiceValue3,
                                                     l.optionName1, l.optionValue1, l.optionName2, l.optionValue2,
                                                     l.optionName3, l.optionValue3, l.optionName4, l.optionValue4,
                                                     l.optionName5, l.optionValue5, l.optionName6, l.optionValue6,
                                                     l.remark);
                                case 2: return l.qty;
                                case 3:
                                    // A buffet line shows no amount of its own: 2 at 50.00 still
                                    // reads "0.00". Other lines show the amount worked out from
                                    // quantity and unit price.
                                    return l.buffet == u"Y" ? QStringLiteral("0.00")
                                                            : TextFormat::calcTotalAmount(l.qty, l.unitPrice);
                                // The last column marks a line whose discountAble is "0" with a
                                // star; any other value, an empty one included, gives a blank.
                                default: return l.discountAble == u"0" ? QStringLiteral("*") : QStringLiteral(" ");
                                }
                            },
                            this);
    m_lines = new QTableView(this);
    m_lines->setObjectName(QStringLiteral("receiptLines"));
    m_lines->setAccessibleName(qtTrId("app.Receipt") + QLatin1Char(' ') + h.docNo);
    m_lines->setModel(m_model);
    m_lines->horizontalHeader()->hide();
    m_lines->verticalHeader()->hide();
    m_lines->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // These columns take the width of their content, and the description in column 1 gets the
    // rest.
    for (int c : {0, 2, 3, 4})
        m_lines->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    m_lines->setSelectionMode(QAbstractItemView::NoSelection);
    m_lines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lines->setShowGrid(false);
    m_lines->setWordWrap(true);
    layout->addWidget(m_lines, 1);

    auto *totals = new QVBoxLayout;
    totals->setContentsMargins(12, 4, 12, 4);
    // The totals come from the header as handed in and are not summed from the lines, so they are
    // shown even when the lines cannot be read.
    totals->addLayout(totalRow(this, qtTrId("app.ProductAmount"), h.productAmount, "productAmount"));
    totals->addLayout(totalRow(this,
                               QStringLiteral("- ") + qtTrId("app.Discount") + QLatin1Char(' ')
                                   + TextFormat::discountDescription(h.productAmount, h.allowDiscountAmount,
                                                                     h.discountPercent, h.discountAmount),
                               h.discountAmount, "discountAmount"));
    totals->addLayout(totalRow(this,
                               QStringLiteral("+ ") + qtTrId("app.ServiceCharge") + QLatin1Char(' ')
                                   + TextFormat::serviceChargeDescription(h.serviceCharge, h.serviceAmount),
                               h.serviceAmount, "serviceAmount"));
    // With tax type "N" the last row is captioned as the plain total; any other type puts the tax
    // description there. The amount beside it is the grand total in both cases.
    const QString last = h.taxType == u"N" ? qtTrId("app.TotalAmount")
                                           : TextFormat::taxDescription(h.taxType, h.taxRate, h.taxAmount);
    totals->addLayout(totalRow(this, last, h.grandTotalAmount, "grandTotalAmount"));
    layout->addLayout(totals);

    placeAtRight();

    connect(m_state, &ViewReceiptDialogState::linesChanged, this, &ViewReceiptDialog::redrawLines);
    connect(m_state, &ViewReceiptDialogState::customerChanged, this, [this] { m_customer->setText(m_state->customerName); });
    connect(m_state, &ViewReceiptDialogState::message, this, [this](const QString &text) {
        // Messages go over the parent where there is one, since this view may close right after a
        // cancel.
        showSnackBar(parentWidget() ? parentWidget() : this, text);
    });
    // Started last, because it may emit before its first wait and the widgets and connections
    // above must be in place by then.
    m_state->doInitial();
}

void ViewReceiptDialog::placeAtRight()
{
    // At the right-hand side of the window it covers, 60 from its top and
    // bottom: the receipt list stays in sight at its left.
    const QRect area = screenfit::visibleArea(parentWidget() ? parentWidget() : static_cast<QWidget *>(this));
    if (area.isEmpty())
        return;
    // An area of 1024 by 768 from 0,0 gives width 480 and margin 60, so the view lies at x 544, y
    // 60 and is 648 high. Below a height of 400 the margin is dropped and the full height used.
    // The 1 is added because right() names the last column inside the area.
    const int w = std::min(maximumWidth(), area.width());
    const int margin = area.height() >= 400 ? 60 : 0;
    setGeometry(area.right() + 1 - w, area.top() + margin, w, area.height() - 2 * margin);
}

void ViewReceiptDialog::redrawLines()
{
    m_model->reset();
    // Descriptions wrap, so row heights depend on the new texts and must be worked out after the
    // reset.
    m_lines->resizeRowsToContents();
}

QCoro::Task<> ViewReceiptDialog::reprint()
{
    // Only the outcome is told: "sent" before the printer was even reached
    // would stand beside "cannot be reached".
    const PrintJobs::Prompts prompts = PrintQuestion::promptsOver(this);
    // Nothing of this view is used after the wait, so no guard is needed here.
    co_await m_state->doPrintReceipt(prompts);
}

// Runs from the title's Cancel button: it checks the right, asks, has the state cancel and then
// closes or stays. The view may be closed during either wait, so the guard is tested after both.
QCoro::Task<> ViewReceiptDialog::showDialogCancel()
{
    QPointer<ViewReceiptDialog> self(this);
    // Anything but "Y" counts as no right, also a value that is still empty. The user gets the
    // note and no question is asked.
    if (m_state->cancelReceiptRight != u"Y") {
        showSnackBar(this, qtTrId("app.NotAllowReceiptCancel"));
        co_return;
    }
    const bool yes = co_await ConfirmDialog::ask(
        this, qtTrId("msg.Warning"), qtTrId("app.DoCancelReceipt") + QStringLiteral(" : ") + m_state->header.docNo + QStringLiteral(" ?"));
    // The guard comes first: if the view was closed while the question stood, nothing is cancelled
    // even when the answer was yes.
    if (!self || !yes)
        co_return;
    const ViewReceiptDialogState::CancelResult r = co_await m_state->doCancel();
    // This view closes, whatever page is on top, once the cancel is complete
    // or refused; with stock still to return it stays for Cancel again.
    using Result = ViewReceiptDialogState::CancelResult;
    // accept() sets this ending apart from the close button, which rejects. With any other result
    // the view stays open and Cancel can be pressed again.
    if (self && (r == Result::Cancelled || r == Result::Refused))
        accept();
}
