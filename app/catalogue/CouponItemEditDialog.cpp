/*
 * Edits one coupon's name, discount amount and barcode, and leaves saving and deleting to two
 * callbacks from the caller. Each keystroke goes straight into the dialog's state, so save() has
 * the current values without reading the inputs. Both buttons end in run(), which waits for the
 * callback and closes the dialog only when it answers true. m_busy spans that wait and keeps a
 * second action from starting.
 */
#include "CouponItemEditDialog.h"

#include "CouponItemEditDialogState.h"
#include "DialogPlacement.h"
#include "shell/SaveDeleteDialogTitle.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

CouponItemEditDialog::CouponItemEditDialog(const QString &mode, const CouponModel &coupon, Action onSave,
                                           Action onDelete, QWidget *parent)
    : QDialog(parent), m_state(new CouponItemEditDialogState(mode, coupon, this)), m_onSave(std::move(onSave)),
      m_onDelete(std::move(onDelete))
{
    setObjectName(QStringLiteral("CouponItemEditDialog"));
    setModal(true);
    setWindowTitle(qtTrId("app.Coupon"));
    setMaximumSize(360, 840);
    resize(360, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_title = new SaveDeleteDialogTitle([this] { save(); }, [this] { remove(); }, mode, this);
    layout->addWidget(m_title);

    auto *body = new QWidget(this);
    auto *form = new QFormLayout(body);
    form->setContentsMargins(14, 14, 14, 14);
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    m_name = new QLineEdit(m_state->name, body);
    m_name->setObjectName(QStringLiteral("name"));
    m_name->setAccessibleName(qtTrId("app.Description"));
    m_amount = new QLineEdit(m_state->discountAmount, body);
    m_amount->setObjectName(QStringLiteral("discountAmount"));
    m_amount->setAccessibleName(qtTrId("app.DiscountAmount"));
    m_amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Digits with at most one point can be typed, so a second point in "12.5" is refused. An empty
    // amount also fits the pattern.
    m_amount->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*\\.?\\d*")), m_amount));
    m_barCode = new QLineEdit(m_state->barCode, body);
    m_barCode->setObjectName(QStringLiteral("barCode"));
    m_barCode->setAccessibleName(qtTrId("app.BarCode"));
    form->addRow(qtTrId("app.Description"), m_name);
    form->addRow(qtTrId("app.DiscountAmount"), m_amount);
    form->addRow(qtTrId("app.BarCode"), m_barCode);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    layout->addWidget(scroll);

    // Connected after the inputs got their first texts, so filling the form does not write back to
    // the state.
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString &t) { m_state->name = t; });
    connect(m_amount, &QLineEdit::textChanged, this, [this](const QString &t) { m_state->discountAmount = t; });
    connect(m_barCode, &QLineEdit::textChanged, this, [this](const QString &t) { m_state->barCode = t; });
    showStateOn(this, m_state);
    m_name->setFocus();
    placeAtRightEdge(this, parent);
}

void CouponItemEditDialog::save()
{
    // The busy test comes first so that a second tap does not run the checks again.
    if (m_busy || !m_state->doValidate())
        return;
    run(m_onSave, m_state->doSave());
}

void CouponItemEditDialog::remove()
{
    if (m_busy)
        return;
    // Deleting skips doValidate(), so a coupon with unfinished inputs can still be removed.
    run(m_onDelete, m_state->coupon());
}

// The coroutine gets everything as parameters and captures nothing, because the lambda object is
// gone after this statement while the coroutine may still be waiting.
void CouponItemEditDialog::run(Action action, CouponModel coupon)
{
    if (!action)
        return;
    // Set before the coroutine starts: it runs at once and may finish within the call, and setting
    // the flag afterwards would leave the dialog busy for good.
    m_busy = true;
    // The dialog waits under its own title for the callback; a second tap is ignored.
    [](QPointer<CouponItemEditDialog> self, Action act, CouponModel c) -> QCoro::Task<> {
        // act is held by value, so what the callback captured stays alive through the wait even if
        // the dialog is deleted.
        const bool done = co_await act(c);
        if (!self)
            co_return;
        // Cleared on failure too, so the dialog stays open and the user can try again.
        self->m_busy = false;
        if (done)
            self->accept();
    }(this, std::move(action), std::move(coupon));
}
