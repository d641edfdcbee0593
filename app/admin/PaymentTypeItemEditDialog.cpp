/*
 * Edits one payment type and shows only the inputs that suit its kind. Edits go straight into
 * PaymentTypeItemEditDialogState; choosing a kind calls setKind there, and its kindChanged signal
 * leads to showKind. doSave and doDelete pass the work to the callbacks given to the constructor
 * and close the dialog only on success. Both share m_working, so one cannot start while the other
 * runs.
 */
#include "PaymentTypeItemEditDialog.h"

#include "AdminDialog.h"

#include "shell/ProgressDialogs.h"
#include "shell/QRScanPage.h"
#include "shell/SaveDeleteDialogTitle.h"
#include "shell/SnackBar.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

// The first provider in the list, or an empty text if there is none, is handed to the state as its
// default. The record id is kept apart in m_recordID because deleting needs nothing else.
PaymentTypeItemEditDialog::PaymentTypeItemEditDialog(const QString &mode, const PaymentTypeModel &record,
                                                     const QList<myAPI::ReferCodeList> &kinds, const QString &kind,
                                                     const QList<BankMasterModel> &banks, const QString &bank,
                                                     const QList<PaymentProviderModel> &providers, Saver saver,
                                                     Deleter deleter, QWidget *parent)
    : QDialog(parent),
      m_state(new PaymentTypeItemEditDialogState(record, kind, bank,
                                                 providers.isEmpty() ? QString() : providers.first().provider, this)),
      m_recordID(record.recordID), m_saver(std::move(saver)), m_deleter(std::move(deleter))
{
    setObjectName(QStringLiteral("PaymentTypeItemEditDialog"));
    setWindowTitle(qtTrId("app.PaymentType"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_title = new SaveDeleteDialogTitle([this] { doSave(); }, [this] { doDelete(); }, mode, this);
    outer->addWidget(m_title);

    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("paymentTypeBody"));
    body->setStyleSheet(QStringLiteral("#paymentTypeBody { background: white; }"));
    auto *l = new QVBoxLayout(body);
    // Adds a caption and an edit that starts with the target's current text. The edit is returned
    // so that the caller can adjust it, as the account id does with its digit keyboard.
    auto addField = [this](QVBoxLayout *into, const char *labelId, QString *target) {
        auto *edit = new QLineEdit(*target);
        edit->setPlaceholderText(qtTrId(labelId));
        edit->setAccessibleName(qtTrId(labelId));
        edit->setObjectName(QString::fromLatin1(labelId));
        connect(edit, &QLineEdit::textEdited, this, [target](const QString &t) { *target = t; });
        into->addWidget(new QLabel(qtTrId(labelId)));
        into->addWidget(edit);
        m_fields.insert(QString::fromLatin1(labelId), edit);
        return edit;
    };
    PaymentTypeItemEditDialogState *s = m_state;
    addField(l, "app.Description", &s->description);
    l->addWidget(new QLabel(qtTrId("app.PaymentType")));
    m_kind = new QComboBox;
    m_kind->setAccessibleName(qtTrId("app.PaymentType"));
    for (const auto &k : kinds)
        m_kind->addItem(k.referDesc, k.referCode);
    // A kind that is not in the list gives -1 and so shows no choice. The connection follows
    // afterwards and reacts to user picks only, so this line does not count as a change of kind.
    m_kind->setCurrentIndex(m_kind->findData(s->paymentTypeDropdownValue));
    connect(m_kind, &QComboBox::activated, this, [this](int i) { m_state->setKind(m_kind->itemData(i).toString()); });
    l->addWidget(m_kind);
    auto *rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    l->addWidget(rule);

    auto *note = new QLabel(qtTrId("app.CashEffectPayment"));
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("font-weight: bold;"));
    m_cashNote = note;
    l->addWidget(note);

    // Online payment: the providers and the information on the service.
    m_apPart = new QFrame;
    auto *ap = new QVBoxLayout(m_apPart);
    ap->setContentsMargins(0, 0, 0, 0);
    ap->addWidget(new QLabel(QStringLiteral("เชื่อมระบบรับชำระเงินอัตโนมัติ")));
    m_providers = new QListWidget;
    m_providers->setAccessibleName(qtTrId("app.OnlinePaymentService"));
    m_providers->setMaximumHeight(160);
    for (const auto &p : providers) {
        // A provider without a description is listed by its own identifier. That identifier is
        // stored in UserRole either way, so the click handler never depends on the visible text.
        auto *item = new QListWidgetItem(p.description.isEmpty() ? p.provider : p.description, m_providers);
        item->setData(Qt::UserRole, p.provider);
        // Leaving out the selectable flag means that only the check mark shows the choice, with no
        // highlighted row beside it.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(p.provider == s->providerValue ? Qt::Checked : Qt::Unchecked);
    }
    // Makes the check boxes act like radio buttons, with a click anywhere on the row choosing it.
    // Clicking the box already checked toggles it off first, so the loop sets the clicked item
    // again as well as clearing the others.
    connect(m_providers, &QListWidget::itemClicked, this, [this](QListWidgetItem *clicked) {
        m_state->providerValue = clicked->data(Qt::UserRole).toString();
        for (int i = 0; i < m_providers->count(); ++i) {
            QListWidgetItem *it = m_providers->item(i);
            it->setCheckState(it == clicked ? Qt::Checked : Qt::Unchecked);
        }
    });
    ap->addWidget(m_providers);
    auto *more = new QPushButton(qtTrId("app.MoreInfo"));
    more->setAccessibleName(qtTrId("app.MoreInfo"));
    more->setFlat(true);
    connect(more, &QPushButton::clicked, this, &PaymentTypeItemEditDialog::showServiceInfo);
    ap->addWidget(more);
    l->addWidget(m_apPart);

    // The account id serves both the online and the QR kinds.
    m_accountRow = new QWidget;
    auto *acc = new QVBoxLayout(m_accountRow);
    acc->setContentsMargins(0, 0, 0, 0);
    addField(acc, "app.AccountID", &s->accountID)->setInputMethodHints(Qt::ImhDigitsOnly);
    l->addWidget(m_accountRow);

    m_bankPart = new QFrame;
    auto *bp = new QVBoxLayout(m_bankPart);
    bp->setContentsMargins(0, 0, 0, 0);
    bp->addWidget(new QLabel(qtTrId("app.Bank")));
    m_bank = new QComboBox;
    m_bank->setAccessibleName(qtTrId("app.Bank"));
    for (const auto &b : banks)
        m_bank->addItem(b.name, b.id);
    // An empty bank id goes straight to no selection, without searching, since findData could
    // match an entry whose id is empty.
    m_bank->setCurrentIndex(s->bankDropdownValue.isEmpty() ? -1 : m_bank->findData(s->bankDropdownValue));
    connect(m_bank, &QComboBox::activated, this, [this](int i) { m_state->bankDropdownValue = m_bank->itemData(i).toString(); });
    bp->addWidget(m_bank);
    addField(bp, "app.AccountName", &s->accountName);
    addField(bp, "app.SmsNo", &s->smsNo);
    addField(bp, "app.Remark", &s->remark);
    // This row lies inside m_bankPart, so it can be seen only when the bank part is shown too,
    // whatever showsQrCode says.
    m_qrRow = new QWidget;
    auto *qr = new QHBoxLayout(m_qrRow);
    qr->setContentsMargins(0, 0, 0, 0);
    auto *qrCol = new QVBoxLayout;
    addField(qrCol, "app.QrCode", &s->qrCode);
    qr->addLayout(qrCol, 1);
    auto *scanButton = new QToolButton;
    scanButton->setIcon(QIcon(QStringLiteral(":/assets/icons/qr_code.svg")));
    scanButton->setToolTip(qtTrId("app.Scan"));
    scanButton->setAccessibleName(qtTrId("app.Scan"));
    connect(scanButton, &QToolButton::clicked, this, &PaymentTypeItemEditDialog::scan);
    qr->addWidget(scanButton, 0, Qt::AlignBottom);
    bp->addWidget(m_qrRow);
    l->addWidget(m_bankPart);
    l->addStretch();

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);
    // The state got its kind before this connection existed, so showKind is called once by hand
    // for the starting kind.
    connect(m_state, &PaymentTypeItemEditDialogState::kindChanged, this, &PaymentTypeItemEditDialog::showKind);
    showKind();
    placeAdminDialog(this, parent, 360, 840);
}

// Gives nullptr for a label id without a field; scan tests for that.
QLineEdit *PaymentTypeItemEditDialog::field(const QString &labelKey) const { return m_fields.value(labelKey); }

// Sets the visibility of each part from the current kind. Nothing is cleared, so text typed into a
// part that is now hidden stays in the state. The parts must already be in their layouts:
// setVisible(true) on a widget without a parent would open it as a window.
void PaymentTypeItemEditDialog::showKind()
{
    const QString kind = m_state->paymentTypeDropdownValue;
    m_cashNote->setVisible(kind == QLatin1String("CS"));
    m_apPart->setVisible(PaymentTypeItemEditDialogState::showsProviders(kind));
    m_accountRow->setVisible(PaymentTypeItemEditDialogState::showsAccountID(kind));
    m_bankPart->setVisible(PaymentTypeItemEditDialogState::showsBank(kind));
    m_qrRow->setVisible(PaymentTypeItemEditDialogState::showsQrCode(kind));
}

// Validates, shows a progress dialog while the callback stores the record, and closes on success.
// After a failure the dialog stays open with its values, so the user can try again.
QCoro::Task<bool> PaymentTypeItemEditDialog::doSave()
{
    if (m_working)
        co_return false;
    // validate returns the label id of the message to show, or an empty text when the values can
    // be saved.
    const QString problem = m_state->validate();
    if (!problem.isEmpty()) {
        const QByteArray id = problem.toLatin1();
        showSnackBar(this, qtTrId(id.constData()));
        co_return false;
    }
    QPointer<PaymentTypeItemEditDialog> self(this);
    m_working = true;
    // Held through a guarded pointer, as the progress dialog may itself be gone by the time the
    // request ends.
    QPointer<QDialog> wait = myAPI::showProgressDialog(this, qtTrId("app.Saving"));
    // record() is evaluated before the wait, so edits made from here on are not part of this save.
    const bool stored = co_await m_saver(m_state->record());
    // Done before the test of self, because it needs no member of this dialog and the early return
    // would otherwise skip it.
    myAPI::closeProgressDialog(wait);
    // The outcome is a local value, so it can still be returned when the dialog no longer exists;
    // members cannot be touched.
    if (!self)
        co_return stored;
    m_working = false;
    if (stored)
        accept();
    co_return stored;
}

// Works like doSave but without validation, so a record can be deleted while its fields are
// incomplete. A false result leaves the dialog open and usable again.
QCoro::Task<bool> PaymentTypeItemEditDialog::doDelete()
{
    if (m_working)
        co_return false;
    QPointer<PaymentTypeItemEditDialog> self(this);
    m_working = true;
    const bool done = co_await m_deleter(m_recordID);
    if (!self)
        co_return done;
    m_working = false;
    if (done)
        accept();
    co_return done;
}

// Opens the scanner in a dialog of its own and returns at once; the text arrives later through the
// scanned signal.
void PaymentTypeItemEditDialog::scan()
{
    auto *dialog = new QDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(qtTrId("app.QrCode"));
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *page = new QRScanPage(dialog);
    layout->addWidget(page);
    connect(page, &QRScanPage::scanned, this, [this, dialog](const QString &text) {
        // The state takes the text first and the field then shows the state's qrCode, so the two
        // agree even if takeScan does not keep the text as it came. setText emits no textEdited,
        // so nothing is written back.
        m_state->takeScan(text);
        if (QLineEdit *f = field(QStringLiteral("app.QrCode")))
            f->setText(m_state->qrCode);
        // Closing deletes the scan dialog, and the scanner page goes with it as its child.
        dialog->accept();
    });
    dialog->resize(480, 640);
    dialog->open();
}

void PaymentTypeItemEditDialog::showServiceInfo()
{
    auto *info = new QDialog(this);
    info->setAttribute(Qt::WA_DeleteOnClose);
    info->setWindowTitle(qtTrId("app.OnlinePaymentService"));
    auto *layout = new QVBoxLayout(info);
    // QT_TRID_NOOP marks the ids for the translation tools, which cannot see them in the qtTrId
    // call below because it is given a variable.
    for (const char *id : {QT_TRID_NOOP("app.OnlinePaymentServiceDesc"), QT_TRID_NOOP("app.PaymentServiceDesc"),
                           QT_TRID_NOOP("app.PaymentServiceDesc2"), QT_TRID_NOOP("app.PaymentServiceDesc3")}) {
        auto *line = new QLabel(QStringLiteral("\u2714 ") + qtTrId(id));
        line->setWordWrap(true);
        layout->addWidget(line);
    }
    auto *buttons = new QDialogButtonBox;
    // The reject role makes the button box emit rejected, which the connection below turns into
    // closing the dialog.
    QPushButton *close = buttons->addButton(qtTrId("app.Close"), QDialogButtonBox::RejectRole);
    close->setAccessibleName(qtTrId("app.Close"));
    connect(buttons, &QDialogButtonBox::rejected, info, &QDialog::reject);
    layout->addWidget(buttons);
    info->open();
}
