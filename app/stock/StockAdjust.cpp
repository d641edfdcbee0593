/*
 * Shows the stock adjustment page and turns what the user does into calls on StockAdjustState,
 * which holds the lines, the reference and the update types. Changes come back as signals, and the
 * slots here redraw from the state, so the widgets are not a second source of truth. The list
 * model reads the state's lines directly and must be reset whenever they change. The longer
 * actions are coroutines that wait for a dialog, another page or the state; since the page can be
 * destroyed meanwhile, they check a QPointer before touching a member again.
 */
#include "StockAdjust.h"

#include "StockAdjustSearch.h"
#include "StockAdjustState.h"
#include "shell/ReadAgainBinding.h"
#include "StockPaint.h"
#include "StockQuantityDialog.h"
#include "StockTitleBar.h"

#include "shell/AudioPlay.h"
#include "shell/ConfirmDialog.h"
#include "shell/Icons.h"
#include "shell/Navigator.h"
#include "shell/QRScanPage.h"
#include "shell/SnackBar.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// One line as a card: the product's name and, at the right, its quantity.
class LineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return QSize(option.rect.width(), 64);
    }
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // Cards are inset within their 64 px row by 4 above and below, which leaves a card 56 high
        // and a gap of 8 between neighbours.
        const QRect r = option.rect.adjusted(10, 4, -10, -4);
        StockPaint::card(p, r, option.state & QStyle::State_HasFocus, 8);
        QFont f = option.font;
        f.setPixelSize(18);
        f.setBold(true);
        const QString qty = index.data(Qt::UserRole).toString();
        // The quantity is measured first, in its own bold font, because it is shown whole and the
        // name has to make do with the rest.
        const int qw = QFontMetrics(f).horizontalAdvance(qty) + 8;
        p->setFont(f);
        p->setPen(QColor(0x21, 0x21, 0x21));
        p->drawText(QRect(r.right() - qw - 12, r.top(), qw, r.height()), Qt::AlignRight | Qt::AlignVCenter, qty);
        f.setPixelSize(15);
        f.setBold(false);
        p->setFont(f);
        // The 40 covers the 14 px left margin, the quantity's 12 px right margin and a gap between
        // the two texts. On a card 300 wide with qw 50, the name gets 210, from 14 to 224, and the
        // quantity starts at 237. A longer name is cut with an ellipsis.
        const QRect name(r.left() + 14, r.top(), r.width() - qw - 40, r.height());
        p->drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(f).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, name.width()));
        p->restore();
    }
};

QLabel *panelLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("color: white; font-weight: 600;"));
    return l;
}
} // namespace

StockTempLineModel::StockTempLineModel(StockAdjustState *state, QObject *parent)
    : QAbstractListModel(parent), m_state(state)
{
}

int StockTempLineModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent, which would be a line, has no children.
    return parent.isValid() ? 0 : int(m_state->lines().size());
}

QVariant StockTempLineModel::data(const QModelIndex &index, int role) const
{
    // The row is checked against the state's current lines, not a count kept here, because the
    // lines can shrink before the view has been told.
    if (!index.isValid() || index.row() >= m_state->lines().size())
        return {};
    const StockTempLine &l = m_state->lines().at(index.row());
    switch (role) {
    case Qt::DisplayRole: return l.productName;
    case Qt::UserRole: return l.qty;
    case Qt::AccessibleTextRole: return l.productName + QStringLiteral(", ") + l.qty;
    default: return {};
    }
}

// Call this after the state's lines have changed. The model stores nothing, so there is nothing to
// do between begin and end; the pair makes the views forget their current item and selection and
// ask for all rows anew.
void StockTempLineModel::reset()
{
    beginResetModel();
    endResetModel();
}

StockAdjust::StockAdjust(QWidget *parent)
    : QWidget(parent), m_state(new StockAdjustState(this)), m_model(new StockTempLineModel(m_state, this))
{
    setObjectName(QStringLiteral("StockAdjust"));
    QVBoxLayout *col = nullptr;
    m_title = StockTitleBar::frame(this, qtTrId("menu.stock_adjust"), &col);
    QWidget *content = col->parentWidget();
    connect(m_title, &StockTitleBar::backClicked, this, [this] { closeRoute(this); });
    m_save = m_title->addAction(QStringLiteral("save"), "app.Save", [this] { doSaveData(); });
    m_delete = m_title->addAction(QStringLiteral("delete"), "app.Delete", [this] { doDelete(); });

    col->addWidget(bindReadAgain(m_state->reads(), content));
    // Update type and reference.
    auto *panel = new QWidget(content);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(12, 10, 12, 6);
    grid->addWidget(panelLabel(qtTrId("app.UpdateType"), panel), 0, 0);
    m_type = new QComboBox(panel);
    m_type->setAccessibleName(qtTrId("app.UpdateType"));
    m_type->setMinimumHeight(36);
    // activated comes only from a choice by the user, not from code that fills the box or sets its
    // index, so a refill is not sent back to the state as a new choice.
    connect(m_type, qOverload<int>(&QComboBox::activated), this, [this](int i) { m_state->setSelectedType(i); });
    grid->addWidget(m_type, 0, 1);
    grid->addWidget(panelLabel(qtTrId("app.ReferenceNo"), panel), 1, 0);
    m_reference = new QLineEdit(panel);
    // Nothing is typed here directly. The reference is entered in the dialog of editReference(),
    // goes to the state and returns through referenceChanged.
    m_reference->setReadOnly(true);
    m_reference->setPlaceholderText(QStringLiteral("000000000"));
    m_reference->setAccessibleName(qtTrId("app.ReferenceNo"));
    m_reference->setMinimumHeight(36);
    QAction *edit = m_reference->addAction(Icons::icon(QStringLiteral("stock_edit"), QColor(0x61, 0x61, 0x61)),
                                           QLineEdit::TrailingPosition);
    edit->setToolTip(qtTrId("app.ReferenceNo"));
    connect(edit, &QAction::triggered, this, &StockAdjust::editReference);
    // Lets a tap anywhere on the field open the dialog, not just one on the small edit icon; see
    // eventFilter().
    m_reference->installEventFilter(this);
    grid->addWidget(m_reference, 1, 1);
    grid->setColumnStretch(1, 1);
    col->addWidget(panel);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(24, 6, 24, 4);
    header->addWidget(panelLabel(qtTrId("app.Description"), content));
    header->addStretch(1);
    header->addWidget(panelLabel(qtTrId("app.Quantity"), content));
    col->addLayout(header);

    // The order of the pages matters: showLines() picks 0 for the "no data" label and 1 for the
    // list.
    m_linesArea = new QStackedWidget(content);
    auto *none = new QLabel(qtTrId("NoDataFound"), m_linesArea);
    none->setAlignment(Qt::AlignCenter);
    none->setStyleSheet(QStringLiteral("color: white; font-size: 16px;"));
    m_linesArea->addWidget(none);
    m_list = new QListView(m_linesArea);
    m_list->setAccessibleName(qtTrId("menu.stock_adjust"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new LineDelegate(m_list));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &i) { editLine(i.row()); });
    connect(m_list, &QListView::activated, this, [this](const QModelIndex &i) { editLine(i.row()); });
    m_linesArea->addWidget(m_list);
    col->addWidget(m_linesArea, 1);

    // The bottom bar: barcode, camera, picker and the line count.
    auto *bottom = new QFrame(content);
    bottom->setObjectName(QStringLiteral("StockAdjustBottom"));
    bottom->setStyleSheet(QStringLiteral("QFrame#StockAdjustBottom { background: #263238; border-radius: 10px; }"));
    auto *row = new QHBoxLayout(bottom);
    row->setContentsMargins(10, 8, 14, 8);
    m_barcode = new QLineEdit(bottom);
    m_barcode->setPlaceholderText(qtTrId("BarCode"));
    m_barcode->setAccessibleName(qtTrId("BarCode"));
    m_barcode->setMinimumHeight(40);
    m_barcode->setStyleSheet(QStringLiteral("QLineEdit { background: white; border-radius: 6px; padding: 0 8px; font-size: 16px; }"));
    connect(m_barcode, &QLineEdit::returnPressed, this, [this] { submitBarcode(); });
    row->addWidget(m_barcode, 1);
    // Makes one tool button in the bottom bar. Each is also put into m_scanTools, through which
    // showEditable() disables them, so a new way to add lines should be made with this helper too.
    const auto tool = [this, bottom, row](const QString &icon, const char *tip) {
        auto *b = new QToolButton(bottom);
        m_scanTools.append(b);
        b->setIcon(Icons::icon(icon, Qt::white, 26));
        b->setIconSize(QSize(26, 26));
        b->setAutoRaise(true);
        b->setToolTip(qtTrId(tip));
        b->setAccessibleName(qtTrId(tip));
        row->addWidget(b);
        return b;
    };
    connect(tool(QStringLiteral("stock_photo_camera"), "stock.ScanWithCamera"), &QToolButton::clicked, this,
            [this] { scanWithCamera(); });
    connect(tool(QStringLiteral("stock_grid_view"), "app.SearchProduct"), &QToolButton::clicked, this,
            [this] { pickProduct(); });
    m_count = new QLabel(QStringLiteral("0"), bottom);
    m_count->setAccessibleName(qtTrId("stock.LineCount"));
    m_count->setMinimumWidth(48);
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_count->setStyleSheet(QStringLiteral("color: #B0BEC5; font-size: 28px; font-weight: 700;"));
    row->addWidget(m_count);
    auto *bottomWrap = new QVBoxLayout;
    bottomWrap->setContentsMargins(10, 6, 10, 10);
    bottomWrap->addWidget(bottom);
    col->addLayout(bottomWrap);


    connect(m_state, &StockAdjustState::linesChanged, this, &StockAdjust::showLines);
    connect(m_state, &StockAdjustState::updateTypesChanged, this, [this] {
        // Clearing and refilling moves the current index several times. Signals are held back
        // meanwhile, and the index is then taken from the state, which knows the real selection.
        const QSignalBlocker b(m_type);
        m_type->clear();
        m_type->addItems(m_state->updateTypes());
        m_type->setCurrentIndex(m_state->selectedType());
    });
    connect(m_state, &StockAdjustState::referenceChanged, m_reference, &QLineEdit::setText);
    connect(m_state, &StockAdjustState::readFailed, this, [this] { showSnackBar(this, m_state->lastReadFailure()); });
    connect(m_state, &StockAdjustState::writeFailed, this, [this](const QString &m) { showSnackBar(this, m); });
    connect(m_state, &StockAdjustState::scanSound, this, [] { AudioPlay::playBarCode(); });
    connect(m_state, &StockAdjustState::errorSound, this, [] { AudioPlay::playAlarm(); });
    connect(m_state, &StockAdjustState::barcodeNotFound, this, [this] {
        showPlainSnack(this, qtTrId("BarcodeNotFound"));
        focusBarcode(300);
    });
    connect(m_state, &StockAdjustState::nothingToPost, this,
            [this] { showPlainSnack(this, qtTrId("stock.NothingToPost")); });
    connect(m_state, &StockAdjustState::posted, this, &StockAdjust::showPosted);
    // Covers only the two title bar actions. The inputs that change lines follow editableChanged,
    // which is a separate state from posting.
    connect(m_state, &StockAdjustState::postingChanged, this, [this](bool posting) {
        m_save->setEnabled(!posting);
        m_delete->setEnabled(!posting);
    });
    // While the lines belong to a posting, nothing can change them.
    connect(m_state, &StockAdjustState::editableChanged, this, &StockAdjust::showEditable);
    connect(m_state, &StockAdjustState::told, this, [this](const QString &text) { showPlainSnack(this, text); });
    // Draws the state as it is before reading. doInitial() comes last, when every connection above
    // is in place, so that no signal it causes is missed.
    showLines();
    m_state->doInitial();
}

// Opens the reference dialog on a release over the field. The zero timer puts this off until the
// line edit has finished with the event, which is still passed on; opening the dialog inside the
// filter would take the focus away in the middle of mouse handling.
bool StockAdjust::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_reference && event->type() == QEvent::MouseButtonRelease)
        QTimer::singleShot(0, this, &StockAdjust::editReference);
    return QWidget::eventFilter(watched, event);
}

// Runs on every show, not just the first, so the field is ready for a scanner again whenever the
// page comes back into view.
void StockAdjust::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    focusBarcode(100);
}

void StockAdjust::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    // The update types are data from the state rather than texts of this page, so they are asked
    // for again; the box is refilled when updateTypesChanged arrives.
    if (e->type() == QEvent::LanguageChange)
        m_state->doGetUpdateType();
}

// Gives the barcode field the focus after a delay. Visibility is tested when the timer fires, not
// when it is set, so a page hidden in between does not grab the focus. With this as context, the
// timer is dropped if the page is destroyed.
void StockAdjust::focusBarcode(int afterMs)
{
    QTimer::singleShot(afterMs, this, [this] {
        if (isVisible())
            m_barcode->setFocus();
    });
}

// Follows the state's editable flag for the inputs that add lines or choose the type. The list
// itself stays enabled and can be scrolled; editLine() asks refuseChange() instead.
void StockAdjust::showEditable()
{
    const bool on = m_state->editable();
    m_barcode->setEnabled(on);
    m_type->setEnabled(on);
    for (QToolButton *b : m_scanTools)
        b->setEnabled(on);
}

// Redraws everything that depends on the lines: what may be edited, the rows, the count and which
// page of the stack is on top. It reads the state afresh, so calling it once too often does no
// harm.
void StockAdjust::showLines()
{
    showEditable();
    m_model->reset();
    m_count->setText(QString::number(m_state->lineCount()));
    m_linesArea->setCurrentIndex(m_state->lines().isEmpty() ? 0 : 1);
}

// Sends the field's text to the state and waits for the outcome. Because the field is emptied
// first, another code can arrive during the wait; an unknown code is therefore put back only if
// the field is still empty, or it would overwrite the newer one. Blank text ends here without a
// call.
QCoro::Task<> StockAdjust::submitBarcode()
{
    QPointer<StockAdjust> self(this);
    const QString text = m_barcode->text().trimmed();
    if (text.isEmpty())
        co_return;
    // Emptied at once, so that the next scan does not run into this one.
    m_barcode->clear();
    const auto out = co_await m_state->enterBarcode(text);
    if (!self)
        co_return;
    // An unknown code stays in the field to be corrected.
    if (out == StockAdjustState::ScanOutcome::NotFound && m_barcode->text().isEmpty())
        m_barcode->setText(text);
    focusBarcode(300);
}

void StockAdjust::editLine(int row)
{
    // The row is checked first, so the state is asked whether it refuses the change only for a
    // line that exists.
    if (row < 0 || row >= m_state->lines().size() || m_state->refuseChange())
        return;
    const StockTempLine line = m_state->lines().at(row);
    auto *dlg = new StockQuantityDialog(line.productName, StockAdjustState::dialogQuantity(line.qty), this);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<StockAdjust> self(this);
    connect(dlg, &QDialog::accepted, this, [self, dlg, line] {
        if (!self)
            return;
        // The line may have moved in a reload meanwhile: find it again.
        for (int i = 0; i < self->m_state->lines().size(); ++i) {
            const StockTempLine &l = self->m_state->lines().at(i);
            if (l.productID == line.productID && l.productItem == line.productItem) {
                self->m_state->editQuantity(i, dlg->value());
                return;
            }
        }
    });
    // open() returns at once, so the result is handled in the accepted handler above and not after
    // this call.
    dlg->open();
}

void StockAdjust::editReference()
{
    // The object name set below doubles as a lock: while such a dialog exists, a second tap does
    // not stack another on top. WA_DeleteOnClose removes it after closing, which lets the next tap
    // through.
    if (findChild<QDialog *>(QStringLiteral("StockReferenceDialog")))
        return;
    auto *dlg = new QDialog(this);
    dlg->setObjectName(QStringLiteral("StockReferenceDialog"));
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setWindowTitle(qtTrId("app.ReferenceNo"));
    auto *col = new QVBoxLayout(dlg);
    auto *title = new QLabel(qtTrId("app.ReferenceNo"), dlg);
    title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 600;"));
    col->addWidget(title);
    // The field starts empty instead of showing the current reference, so Save hands over just
    // what is typed here, even if that is nothing.
    auto *field = new QLineEdit(dlg);
    field->setPlaceholderText(qtTrId("EnterReferenceNo"));
    field->setAccessibleName(qtTrId("app.ReferenceNo"));
    col->addWidget(field);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    auto *cancel = new QPushButton(qtTrId("app.Cancel"), dlg);
    cancel->setAccessibleName(cancel->text());
    auto *save = new QPushButton(qtTrId("app.Save"), dlg);
    save->setAccessibleName(save->text());
    save->setDefault(true);
    connect(cancel, &QPushButton::clicked, dlg, &QDialog::reject);
    connect(save, &QPushButton::clicked, dlg, [this, dlg, field] {
        // The text is handed over before accept(), while the dialog and its field certainly still
        // exist. Cancel leaves the state untouched.
        m_state->setReference(field->text());
        dlg->accept();
    });
    row->addWidget(cancel);
    row->addWidget(save);
    col->addLayout(row);
    dlg->open();
    field->setFocus();
}

// Opens the product search on the navigator and sleeps until that page closes. The page belongs to
// a navigator only when it is shown in one; without it there is nowhere to push, and nothing
// happens.
QCoro::Task<> StockAdjust::pickProduct()
{
    QPointer<StockAdjust> self(this);
    Navigator *nav = Navigator::of(this);
    if (!nav)
        co_return;
    const QVariant result = co_await nav->pushForResult(new StockAdjustSearch, Navigator::Transition::None);
    if (!self)
        co_return;
    const QVariantMap picked = result.toMap();
    // Leaving the search by its back button gives no value, which becomes an empty map here. A
    // picked product comes as the map built by StockAdjustSearchState::selectProduct().
    if (picked.isEmpty())
        co_return;
    co_await m_state->addPicked(picked);
    if (self)
        focusBarcode(300);
}

// Fetches a code from the camera page and feeds it through the barcode field, so that a scanned
// code takes the same path as a typed one, including being left in the field when unknown.
QCoro::Task<> StockAdjust::scanWithCamera()
{
    QPointer<StockAdjust> self(this);
    Navigator *nav = Navigator::of(this);
    if (!nav)
        co_return;
    const QVariant result = co_await nav->pushForResult(new QRScanPage, Navigator::Transition::None);
    if (!self)
        co_return;
    const QString text = result.toString().trimmed();
    if (text.isEmpty()) {
        // A cancelled scan never reaches submitBarcode(), which otherwise restores the focus, so
        // it is done here.
        focusBarcode(300);
        co_return;
    }
    m_barcode->setText(text);
    co_await submitBarcode();
}

QCoro::Task<> StockAdjust::doSaveData()
{
    // One question and one posting at a time: a second tap does nothing.
    if (m_asking || m_state->isPosting())
        co_return;
    QPointer<StockAdjust> self(this);
    // Set before the first wait, so a second tap finds it while the question is open. Once
    // answered, isPosting() takes over the guarding.
    m_asking = true;
    const bool yes = co_await ConfirmDialog::ask(this, qtTrId("ConfirmSave"), QString());
    if (!self)
        co_return;
    // Cleared before the answer is looked at, so that a "no" also lets the user ask again.
    m_asking = false;
    if (!yes)
        co_return;
    co_await m_state->doSaveTrans();
}

QCoro::Task<> StockAdjust::doDelete()
{
    // Shares m_asking with doSaveData(), so the save and delete questions cannot be open together,
    // and nothing is deleted while a posting runs.
    if (m_asking || m_state->isPosting())
        co_return;
    QPointer<StockAdjust> self(this);
    m_asking = true;
    const bool yes = co_await ConfirmDialog::ask(this, qtTrId("ConfirmDelete"), QString());
    if (!self)
        co_return;
    m_asking = false;
    if (!yes)
        co_return;
    co_await m_state->deleteAll();
}

// Shows the number of the posted document, selectable so that it can be copied. OK closes the
// dialog, has the state read its data again and returns the focus to the barcode field for the
// next round.
void StockAdjust::showPosted(const QString &docNo)
{
    auto *dlg = new QDialog(this);
    dlg->setObjectName(QStringLiteral("StockPostedDialog"));
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    const QString title = qtTrId("DocNo") + QLatin1Char(' ') + docNo;
    dlg->setWindowTitle(title);
    auto *col = new QVBoxLayout(dlg);
    auto *label = new QLabel(title, dlg);
    label->setObjectName(QStringLiteral("StockPostedTitle"));
    label->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    col->addWidget(label);
    auto *ok = new QPushButton(qtTrId("app.Ok"), dlg);
    ok->setAccessibleName(ok->text());
    ok->setDefault(true);
    QPointer<StockAdjust> self(this);
    connect(ok, &QPushButton::clicked, dlg, [self, dlg] {
        dlg->accept();
        if (self) {
            self->m_state->doShowData();
            self->focusBarcode(100);
        }
    });
    col->addWidget(ok, 0, Qt::AlignRight);
    dlg->open();
}
