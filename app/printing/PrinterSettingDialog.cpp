/*
 * Lets the user choose local or network printing for orders and for receipts, each in its own
 * combo box. A pick goes to PrinterSettingDialogState, which answers with pathsChanged, and that
 * signal sets both boxes from the state. Nothing is stored until save().
 */
#include "PrinterSettingDialog.h"

#include "shell/GeneralDialogTitle.h"
#include "shell/SnackBar.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QComboBox *pathCard(const QString &caption, QVBoxLayout *into, QWidget *parent)
{
    auto *card = new QFrame(parent);
    card->setFrameShape(QFrame::StyledPanel);
    auto *l = new QVBoxLayout(card);
    auto *label = new QLabel(caption, card);
    label->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    auto *box = new QComboBox(card);
    box->setAccessibleName(caption);
    box->setPlaceholderText(qtTrId("app.LocalPrinter"));
    // The enum value travels as an int in the item data: the activated handlers cast it back, and
    // findData() uses it to find the row to show.
    box->addItem(QStringLiteral("เครื่องพิมพ์ท้องถิ่น"), int(PrinterPath::local));
    box->addItem(QStringLiteral("เครื่องพิมพ์เครือข่าย"), int(PrinterPath::network));
    // No row is selected until pathsChanged brings the stored paths.
    box->setCurrentIndex(-1);
    l->addWidget(label);
    l->addWidget(box);
    into->addWidget(card);
    return box;
}

} // namespace

PrinterSettingDialog::PrinterSettingDialog(QWidget *parent)
    : QDialog(parent)
    , m_state(new PrinterSettingDialogState(this))
{
    setObjectName(QStringLiteral("PrinterSettingDialog"));
    setModal(true);
    setMaximumSize(320, 320);
    resize(320, 320);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new GeneralDialogTitle(qtTrId("app.PrintPath"), [this] { save(); }, [this] { reject(); }, this));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 12, 12, 12);
    m_order = pathCard(qtTrId("app.PrintOrderTo"), body, this);
    m_receipt = pathCard(qtTrId("app.PrintReceiptTo"), body, this);
    body->addStretch();
    outer->addLayout(body, 1);

    // activated fires only for the user's own picks, not for setCurrentIndex(), so the
    // pathsChanged handler below cannot set off another round.
    connect(m_order, &QComboBox::activated, this,
            [this](int i) { m_state->setOrderPath(PrinterPath(m_order->itemData(i).toInt())); });
    connect(m_receipt, &QComboBox::activated, this,
            [this](int i) { m_state->setReceiptPath(PrinterPath(m_receipt->itemData(i).toInt())); });
    connect(m_state, &PrinterSettingDialogState::pathsChanged, this, [this] {
        m_order->setCurrentIndex(m_order->findData(int(m_state->orderPath())));
        m_receipt->setCurrentIndex(m_receipt->findData(int(m_state->receiptPath())));
    });
    // Must follow the connections: doInitial() sends pathsChanged before it returns, and the boxes
    // would otherwise stay blank.
    m_state->doInitial();
}

QCoro::Task<> PrinterSettingDialog::save()
{
    QPointer<PrinterSettingDialog> self(this);
    const bool stored = co_await m_state->doSavePref();
    if (!self)
        co_return;
    // On failure the dialog stays open with the picks intact, so saving can be tried again.
    if (!stored) {
        showSnackBar(this, qtTrId("printsetup.PathsNotStored"));
        co_return;
    }
    accept();
}
