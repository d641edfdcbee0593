/*
 * Lets the cashier split an amount due over several payment types in a small frameless dialog. The
 * widgets hold no amounts of their own: adding and editing go to the state object, whose signals
 * make refresh rebuild the list and the error bar from it. Tapping a row opens a second dialog
 * that changes or removes that row. Saving first asks the state whether the rows add up, then
 * calls the caller's function and closes. Both dialogs delete themselves on closing, which is why
 * their callbacks hold guarded pointers.
 */
#include "CoPaymentDialog.h"

#include "CoPaymentDialogState.h"
#include "client/BillApi.h"
#include "shell/Icons.h"
#include "shell/QrDialogTitle.h"
#include "shell/SaveDeleteDialogTitle.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QValidator>
#include <QVBoxLayout>

namespace {

// Checks the text at each edit and, when capped, also rewrites it, which Qt permits because
// validate receives the text by reference.
class AmountValidator : public QValidator
{
public:
    AmountValidator(bool cap, QObject *parent) : QValidator(parent), m_cap(cap) {}
    State validate(QString &input, int &pos) const override
    {
        // Every part is optional, so the field can be emptied and "12." can stand while the
        // decimals are typed; "123456" and "1.234" are refused.
        static const QRegularExpression re(QStringLiteral(R"(^\d{0,5}(\.\d{0,2})?$)"));
        if (!re.match(input).hasMatch())
            return Invalid;
        // The pattern lets five digits through, so "10000" gets this far and turns into "9999",
        // while "9999.99" is below the limit and stays.
        if (m_cap && input.toDouble() >= 10000) {
            input = QStringLiteral("9999");
            pos = 3;
        }
        // Text that fits the pattern is never reported as unfinished, so Return works on an empty
        // field too; the state then ignores the empty amount.
        return Acceptable;
    }

private:
    bool m_cap;
};

// A row: the description on the left, the amount on the right, a thin line under it.
class RowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Both texts indented as the entry row and the caption above them.
        QStyleOptionViewItem plain(option);
        // initStyleOption fills in the row's text, so it has to be cleared afterwards. The style
        // then paints only the background and selection, and the two texts are drawn by hand on
        // top.
        initStyleOption(&plain, index);
        plain.text.clear();
        QStyle *style = option.widget ? option.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &plain, p, option.widget);
        const QRect r = option.rect.adjusted(10, 0, -10, 0);
        p->save();
        p->setPen(option.palette.color(QPalette::Text));
        // The description may take two thirds of the indented width before it is cut: in a row 320
        // wide that is 200 of 300, leaving the rest to the amount.
        p->drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                    option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, r.width() * 2 / 3));
        p->drawText(r, Qt::AlignRight | Qt::AlignVCenter, index.data(Qt::UserRole).toString());
        p->setPen(option.palette.color(QPalette::Mid));
        // Drawn along the full row rather than the indented rectangle, so the line runs from edge
        // to edge.
        p->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        p->restore();
    }
};

// A tap on the field selects all of it.
class SelectAllOnFocus : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The filter sees the event before the field does, and the field's own handling of a tap
        // would undo a selection made now. The zero timer selects once that is over, and is
        // dropped if the field is destroyed first.
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::MouseButtonRelease)
            if (auto *edit = qobject_cast<QLineEdit *>(o))
                QTimer::singleShot(0, edit, &QLineEdit::selectAll);
        // False passes the event on, so the field still takes focus and places its cursor.
        return false;
    }
};

QLineEdit *amountEdit(bool cap, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setAlignment(Qt::AlignRight);
    edit->setPlaceholderText(QStringLiteral("0"));
    // The validator and the event filter below are children of the field and go with it.
    edit->setValidator(CoPaymentDialog::amountValidator(cap, edit));
    edit->setAccessibleName(qtTrId("app.Amount"));
    edit->installEventFilter(new SelectAllOnFocus(edit));
    return edit;
}

} // namespace

QValidator *CoPaymentDialog::amountValidator(bool capAt9999, QObject *parent)
{
    return new AmountValidator(capAt9999, parent);
}

CoPaymentDialog::CoPaymentDialog(QString selectedDescription, QString amount,
                                 std::function<void(const QList<myAPI::CoPayment> &)> onSave,
                                 QStringList dropdownItems, QList<PaymentTypeModel> paymentTypes, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_onSave(std::move(onSave))
{
    setObjectName(QStringLiteral("CoPaymentDialog"));
    // The dialog is deleted once closed, so a caller that keeps a pointer to it needs a guarded
    // one.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setAccessibleName(qtTrId("app.CoPay"));
    setMaximumSize(320, 380);
    m_state = new CoPaymentDialogState(selectedDescription, amount, paymentTypes, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    QPointer<CoPaymentDialog> self(this);
    layout->addWidget(new SaveDeleteDialogTitle([self] {
        if (self)
            self->saveData();
    }, nullptr, QStringLiteral("Add"), this));

    auto *entry = new QHBoxLayout;
    entry->setContentsMargins(10, 4, 10, 4);
    m_types = new QComboBox(this);
    m_types->setObjectName(QStringLiteral("paymentType"));
    m_types->setAccessibleName(qtTrId("app.PaymentType"));
    m_types->addItems(dropdownItems);
    // A long description is cut rather than widening the dialog past its 320.
    m_types->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_types->setMinimumContentsLength(6);
    m_types->setCurrentText(selectedDescription);
    // Connected only after the box is filled and set, since filling it would already report the
    // first item as a choice. The state received the starting description in its constructor.
    connect(m_types, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        m_state->selectedDescription = t;
    });
    m_edtAmount = amountEdit(true, this);
    m_edtAmount->setObjectName(QStringLiteral("amount"));
    // Five digits whole beside the finger-sized Add, within the padding of the field.
    m_edtAmount->setMinimumWidth(m_edtAmount->fontMetrics().horizontalAdvance(QStringLiteral("99999")) + 32);
    connect(m_edtAmount, &QLineEdit::returnPressed, this, &CoPaymentDialog::doAddPayment);
    auto *add = new QToolButton(this);
    add->setObjectName(QStringLiteral("add"));
    add->setIcon(Icons::icon(QStringLiteral("add"), palette().color(QPalette::ButtonText), 24));
    add->setIconSize(QSize(24, 24));
    add->setMinimumSize(48, 48);  // a finger's tap, beside the field it adds
    add->setToolTip(qtTrId("app.Add"));
    add->setAccessibleName(qtTrId("app.Add"));
    connect(add, &QToolButton::clicked, this, &CoPaymentDialog::doAddPayment);
    entry->addWidget(m_types, 2);
    entry->addWidget(m_edtAmount, 1);
    entry->addWidget(add);
    layout->addLayout(entry);

    auto *caption = new QLabel(qtTrId("app.PaymentList") + QStringLiteral(" :-"), this);
    caption->setContentsMargins(10, 0, 10, 0);
    layout->addWidget(caption);
    m_rows = new QListWidget(this);
    m_rows->setObjectName(QStringLiteral("rows"));
    m_rows->setAccessibleName(qtTrId("app.PaymentList"));
    // A view does not take ownership of its delegate, hence the list as parent.
    m_rows->setItemDelegate(new RowDelegate(m_rows));
    // refresh adds the items in the order of coPayments, so an item's position is also its index
    // there.
    connect(m_rows, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        doEditData(m_rows->row(item));
    });
    layout->addWidget(m_rows, 1);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("errorBar"));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("QLabel { background: #37474f; color: white; padding: 8px; }"));
    m_error->hide();
    layout->addWidget(m_error);

    // One slot serves both signals, because it redraws the rows and the error together.
    connect(m_state, &CoPaymentDialogState::rowsChanged, this, &CoPaymentDialog::refresh);
    connect(m_state, &CoPaymentDialogState::errorChanged, this, &CoPaymentDialog::refresh);
    resize(320, 380);
    m_edtAmount->setFocus();
}

void CoPaymentDialog::refresh()
{
    // clear deletes the old items, so no item pointer may be kept across a refresh.
    m_rows->clear();
    for (const myAPI::CoPayment &p : m_state->coPayments) {
        auto *item = new QListWidgetItem(p.description, m_rows);
        item->setData(Qt::UserRole, p.amount.displayText());
        // The amount sits in a custom role that a screen reader would not read, so it is joined to
        // the description here.
        item->setData(Qt::AccessibleTextRole, p.description + QLatin1Char(' ') + p.amount.displayText());
        item->setSizeHint(QSize(0, 48));  // a tap opens the row's editor
    }
    m_error->setText(m_state->errorText);
    m_error->setVisible(m_state->showError);
}

void CoPaymentDialog::doAddPayment()
{
    // The field is emptied only when the amount was taken; a refused one stays to be corrected.
    if (m_state->doAddPayment(m_edtAmount->text()))
        m_edtAmount->clear();
}

void CoPaymentDialog::saveData()
{
    if (!m_state->save())
        return;
    // The callback gets copies and runs while the dialog is still open; accept comes last because
    // it starts the dialog's deletion.
    const auto rows = m_state->coPayments;
    const auto onSave = m_onSave;
    if (onSave)
        onSave(rows);
    accept();
}

QDialog *CoPaymentDialog::doEditData(int row)
{
    // Callers must expect null for a row that is not there.
    if (row < 0 || row >= m_state->coPayments.size())
        return nullptr;
    const myAPI::CoPayment p = m_state->coPayments.at(row);
    auto *editor = new QDialog(this, Qt::Dialog | Qt::FramelessWindowHint);
    editor->setObjectName(QStringLiteral("rowEditor"));
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->setModal(true);
    editor->setAccessibleName(p.description);
    auto *layout = new QVBoxLayout(editor);
    layout->setContentsMargins(0, 0, 0, 8);
    // Not capped, unlike the entry field: up to 99999.99 can be typed here.
    auto *field = amountEdit(false, editor);
    field->setObjectName(QStringLiteral("itemAmount"));
    field->setText(p.amount.postText());
    QPointer<CoPaymentDialog> self(this);
    QPointer<QDialog> ed(editor);
    // Shared by the title's button and the Return key. The plain field pointer is a child of the
    // editor, so the check on the editor covers it as well.
    auto save = [self, ed, field, row] {
        if (!self || !ed)
            return;
        self->m_state->updateItem(row, field->text());
        ed->accept();
    };
    layout->addWidget(new QrDialogTitle(p.description, QStringLiteral("N"), nullptr, save, [ed] {
        if (ed)
            ed->reject();
    }, editor));
    auto *line = new QHBoxLayout;
    line->setContentsMargins(10, 4, 10, 4);
    line->addWidget(new QLabel(qtTrId("app.Amount"), editor));
    line->addWidget(field, 1);
    layout->addLayout(line);
    connect(field, &QLineEdit::returnPressed, editor, save);
    editor->resize(180 + 60, 120);
    // open returns at once, so the caller receives the editor while it is still showing.
    editor->open();
    field->setFocus();
    return editor;
}
