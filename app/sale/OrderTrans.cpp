/*
 * Shows the orders as a grid of cards and lets the user open, move or cancel one. The page keeps
 * no copy of the orders: m_model asks m_state for each text, and a change of the orders or of the
 * loading flag leads to redraw. A tap opens the preview, and a long press opens a menu. The
 * actions are coroutines that wait for a dialog, during which the list may be read again, so they
 * copy what they need from the row before waiting.
 */
#include "OrderTrans.h"

#include "MoveTableDialog.h"
#include "MoveTableDialogState.h"
#include "OrderTransState.h"
#include "PressAndHold.h"
#include "TileGrid.h"
#include "PreviewOrderDialog.h"

#include "shell/BackgroundApp.h"
#include "shell/ConfirmDialog.h"
#include "shell/Navigator.h"
#include "shell/PageTitleBar.h"
#include "shell/ReadAgainBinding.h"
#include "shell/RowsModel.h"
#include "shell/SnackBar.h"
#include "shell/TextFormat.h"
#include "shell/DialogResult.h"

#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <qcorosignal.h>

namespace {

// The model reports this many rows while loading, so that blank cards are painted in place of
// orders.
constexpr int kPlaceholders = 6;

// One order card; while loading, a blank card with four grey bars.
class OrderCard : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Expects the seven texts of Qt::UserRole in the model's order: 0 and 1 share the bold top
    // line, 2 to 6 follow on lines of their own. A shorter list is drawn as a blank card, so the
    // count tested here and the list built in the model have to change together.
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QStringList t = index.data(Qt::UserRole).toStringList();
        // The view paints its items with a shared painter, so pen, brush and font are put back on
        // both ways out.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // The pen is centred on the edge, so the inset keeps the one-pixel border inside the item.
        const QRectF card = QRectF(option.rect).adjusted(0.5, 0.5, -1, -1);
        p->setPen(QPen(QColor(0, 0, 0, 40), 1));
        p->setBrush(QColor(255, 255, 255, 235));
        p->drawRoundedRect(card, 6, 6);
        const QRectF inner = card.adjusted(12, 10, -12, -10);
        if (t.size() < 7) {
            p->setPen(Qt::NoPen);
            p->setBrush(QColor(0xE0, 0xE0, 0xE0));
            // The bars start at 0, 36, 72 and 108 and are 20 high, so the last ends at 128, within
            // the 158 or so that a 180 high card leaves inside its margins. Their widths alternate
            // between 0.9 and 0.6 of the line.
            for (int i = 0; i < 4; ++i)
                p->drawRoundedRect(QRectF(inner.left(), inner.top() + i * 36, inner.width() * (i % 2 ? 0.6 : 0.9), 20),
                                   4, 4);
            p->restore();
            return;
        }
        QFont big = option.font;
        big.setBold(true);
        big.setPointSizeF(15);
        p->setFont(big);
        p->setPen(Qt::black);
        const QFontMetricsF bm(big);
        // The order id takes its own width plus a gap of 8, but at most three quarters of the
        // line, so the table name keeps at least a quarter. On a 280 wide card the line is 254.5,
        // which caps the id at about 191 and leaves about 64; text that is too long is elided.
        const qreal idWidth = std::min(bm.horizontalAdvance(t[0]) + 8, inner.width() * 0.75);
        p->drawText(QRectF(inner.left(), inner.top(), idWidth, bm.height()), Qt::AlignLeft,
                    bm.elidedText(t[0], Qt::ElideRight, idWidth));
        const qreal tableWidth = inner.width() - idWidth;
        p->drawText(QRectF(inner.left() + idWidth, inner.top(), tableWidth, bm.height()), Qt::AlignRight,
                    bm.elidedText(t[1], Qt::ElideRight, tableWidth));
        QFont f = option.font;
        f.setBold(true);
        f.setPointSizeF(13);
        p->setFont(f);
        const QFontMetricsF fm(f);
        qreal y = inner.top() + bm.height() + 6;
        for (int i = 2; i < 7; ++i) {
            p->drawText(QRectF(inner.left(), y, inner.width(), fm.height()), Qt::AlignLeft,
                        fm.elidedText(t[i], Qt::ElideRight, inner.width()));
            y += fm.height() + 2;
        }
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {280, 180}; }
};

} // namespace

OrderTrans::OrderTrans(const QString &mode, const QString &tableNo, QWidget *parent)
    : QWidget(parent), m_state(new OrderTransState(mode, tableNo, this))
{
    setObjectName(QStringLiteral("OrderTrans"));
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QPointer<OrderTrans> self(this);
    layout->addWidget(new PageTitleBar(qtTrId("app.OrderList"), [self] {
        if (self)
            closeRoute(self);
    }, content));

    // Both functions read m_state at the moment they are called, so the view is right only if the
    // model is reset after each change of the state, which redraw does.
    m_model = new RowsModel(1,
                            [this] {
                                return m_state->loading ? kPlaceholders : int(m_state->orderTableList.size());
                            },
                            [this](int row, int, int role) -> QVariant {
                                // While loading, the rows are placeholders and need not match the
                                // list, which may be shorter or empty. The empty string list is
                                // what makes OrderCard draw a blank card.
                                if (m_state->loading || row >= m_state->orderTableList.size())
                                    return role == Qt::UserRole ? QVariant(QStringList()) : QVariant();
                                const OrderTransModel &o = m_state->orderTableList.at(row);
                                const QStringList texts{
                                    o.orderID,
                                    TextFormat::mixTableName(o.tableName, o.personQty),
                                    qtTrId("app.Date") + QStringLiteral(" : ") + o.orderDate,
                                    o.orderTypeName,
                                    qtTrId("app.UserName") + QStringLiteral(" : ") + o.userName,
                                    o.customerCode + QStringLiteral(" : ") + o.customerName,
                                    qtTrId("app.Amount") + QStringLiteral(" : ")
                                        + TextFormat::numberFormat(o.orderAmount),
                                };
                                if (role == Qt::UserRole)
                                    return texts;
                                // The card is painted as a whole, so its texts are joined here for
                                // screen readers and for anything else that asks for plain text.
                                if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
                                    return texts.join(QLatin1Char(' '));
                                return {};
                            },
                            this);
    m_cards = sale::makeTileGrid(content, QStringLiteral("orders"), qtTrId("app.OrderList"), m_model, new OrderCard);
    connect(m_cards, &QListView::clicked, this, [this](const QModelIndex &i) {
        // Placeholder cards can be clicked too, but stand for no order.
        if (!m_state->loading)
            onSelectItem(i.row());
    });
    auto *gestures = new PressAndHold(m_cards);
    connect(gestures, &PressAndHold::held, this, [this](const QPoint &pos) {
        const QModelIndex i = m_cards->indexAt(pos);
        if (!i.isValid() || m_state->loading)
            return;
        // popup returns at once, so the list can be reloaded while the menu is open; orderMenu is
        // built to allow for that.
        if (QMenu *m = orderMenu(i.row()))
            m->popup(m_cards->viewport()->mapToGlobal(pos));
    });
    connect(gestures, &PressAndHold::pulled, m_state, [this] { m_state->doGetOrderTrans(); });
    layout->addWidget(bindReadAgain(m_state->reads(), content));
    layout->addWidget(m_cards, 1);

    m_empty = new QLabel(qtTrId("app.NoDataFound"), content);
    m_empty->setObjectName(QStringLiteral("noOrders"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setStyleSheet(QStringLiteral("color: white; font-size: 16pt;"));
    m_empty->hide();
    layout->addWidget(m_empty);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new BackgroundApp(content, this));

    // Connected before doInitial, so the signals of the first load are not missed. The direct
    // redraw brings the page in line with the state as it is before that load.
    connect(m_state, &OrderTransState::ordersChanged, this, &OrderTrans::redraw);
    connect(m_state, &OrderTransState::loadingChanged, this, &OrderTrans::redraw);
    redraw();
    m_state->doInitial();
}

void OrderTrans::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // At a width of 1000 this gives 1000 / 280 = 3 columns of (1000 - 24) / 3 = 325 each. At 210
    // it gives one column, and 186 is raised to 200. The cell height of 181 leaves one pixel over
    // the card's 180.
    const int columns = std::max(1, width() / 280);
    // The viewport is not laid out yet on the first resize: go by the page.
    m_cards->setGridSize(QSize(std::max(200, (width() - 24) / columns), 181));
}

void OrderTrans::redraw()
{
    m_model->reset();
    // Requiring loaded keeps the message away until there has been a load; an empty list alone
    // could just mean that nothing was read yet.
    const bool empty = !m_state->loading && m_state->loaded && m_state->orderTableList.isEmpty();
    m_empty->setVisible(empty);
}

QMenu *OrderTrans::orderMenu(int row)
{
    if (row < 0 || row >= m_state->orderTableList.size())
        return nullptr;
    const QString orderID = m_state->orderTableList.at(row).orderID;
    // Looks the order up again by its id when an action is chosen, because a reload may have moved
    // it to another row. If it is gone the result is -1, which the three actions reject in their
    // range check, so no other order is touched by mistake.
    auto find = [this, orderID]() -> int {
        for (int i = 0; i < m_state->orderTableList.size(); ++i)
            if (m_state->orderTableList.at(i).orderID == orderID)
                return i;
        return -1;
    };
    QMenu *menu = sale::makeTileMenu(this, QStringLiteral("orderMenu"));
    menu->addAction(qtTrId("app.Edit"), this, [this, find] { onSelectItem(find()); });
    menu->addAction(qtTrId("app.MoveTable"), this, [this, find] { showMoveTableDialog(find()); });
    QAction *cancel = menu->addAction(qtTrId("app.Cancel"), this, [this, find] { cancelOrder(find()); });
    // Only the display side of the rule: cancelOrder tests the right again before it asks.
    cancel->setEnabled(m_state->mayCancel());
    return menu;
}

QCoro::Task<> OrderTrans::onSelectItem(int row)
{
    if (row < 0 || row >= m_state->orderTableList.size())
        co_return;
    // Copied, since a reload during the dialog may replace the list that a reference would point
    // into.
    const OrderTransModel o = m_state->orderTableList.at(row);
    QPointer<OrderTrans> self(this);
    auto *dialog = new PreviewOrderDialog(o.orderID, o.tableNo, o.tableName, o.customerCode, m_state->mode, this);
    co_await dialogs::run(dialog);
    // Read again whatever the dialog's outcome, since the order may have been changed from the
    // preview.
    if (self)
        m_state->doGetOrderTrans();
}

QCoro::Task<> OrderTrans::showMoveTableDialog(int row)
{
    if (row < 0 || row >= m_state->orderTableList.size())
        co_return;
    const OrderTransModel o = m_state->orderTableList.at(row);
    QPointer<OrderTrans> self(this);
    auto *dialog = new MoveTableDialog(o.tableNo, o.tableName, o.orderID, this);
    const auto read = [](MoveTableDialog &d) { return d.chosen(); };
    const std::optional<MoveTableDialog::Target> to = co_await dialogs::take(dialog, read);
    // Closing the dialog without choosing a table gives no target, and nothing is written.
    if (!self || !to)
        co_return;
    const sale::TableAction done = co_await m_state->moveTable(o.tableNo, to->recordID, to->name, o.orderID);
    // Only a failure is told; a move that was done or skipped shows no message.
    if (self && done.status == sale::TableAction::Status::Failed)
        showSnackBar(this, done.message);
}

QCoro::Task<> OrderTrans::cancelOrder(int row)
{
    if (row < 0 || row >= m_state->orderTableList.size())
        co_return;
    // Tested before the question, so nobody is asked to confirm something that would then be
    // refused.
    if (!m_state->mayCancel()) {
        showSnackBar(this, qtTrId("app.NotAllowReceiptCancel"));
        co_return;
    }
    // Taken before the question, so the order named in it, the one cancelled and the one in the
    // final message are the same even if the list changes meanwhile.
    const QString orderID = m_state->orderTableList.at(row).orderID;
    QPointer<OrderTrans> self(this);
    const QString question = qtTrId("app.doYouWantCancelOrder") + QLatin1Char(' ') + orderID + QStringLiteral(" ?");
    const bool yes = co_await ConfirmDialog::ask(this, qtTrId("msg.Warning"), question);
    if (!self || !yes)
        co_return;
    const sale::TableAction done = co_await m_state->doCancelOrder(orderID);
    if (!self)
        co_return;
    // Success names the order; any other outcome shows its own message, or nothing if it has none.
    if (done.ok())
        showSnackBar(this, qtTrId("msg.CancelOrderOf") + QLatin1Char(' ') + orderID);
    else if (!done.message.isEmpty())
        showSnackBar(this, done.message);
}
