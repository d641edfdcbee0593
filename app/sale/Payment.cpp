#include "Payment.h"
#include "shell/ScreenFit.h"

#include "CoPaymentDialog.h"
#include "PayWithDialog.h"
#include "PaymentKeys.h"
#include "PaymentState.h"
#include "PaymentWebView.h"
#include "QrPaymentDialog.h"
#include "shell/AppSetting.h"
#include "shell/ProgressDialogs.h"
#include "shell/SnackBar.h"
#include "shell/TitleDialogClose.h"
#include "shell/TtsHelper.h"

#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QScopeGuard>
#include <qcorosignal.h>

namespace {
QPointer<QDialog> &currentProgress()
{
    static QPointer<QDialog> dialog;
    return dialog;
}
} // namespace

void Payment::progressStep(QWidget *context, double percent)
{
    myAPI::closeProgressDialog(currentProgress());
    currentProgress() = myAPI::showProgressDialogPerc(context, percent);
}

void Payment::progressDone()
{
    myAPI::closeProgressDialog(currentProgress());
    currentProgress() = nullptr;
}

Payment::Payment(PaymentArgs args, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_host(parent)
{
    setObjectName(QStringLiteral("Payment"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(qtTrId("app.Payment"));
    setAccessibleName(qtTrId("app.Payment"));
    setMaximumWidth(330);
    m_state = new PaymentState(std::move(args), this);
    const bool receiptMode = m_state->args.mode == QLatin1String("RECEIPT");

    // Title, keypad and commands always show; only the display card, whose
    // guide line can run to several lines, scrolls when the screen is short.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(6);

    QPointer<PaymentState> state = m_state;
    auto *title = new TitleDialogClose(qtTrId("app.Payment") + QStringLiteral(" ID: "), [state] {
        if (state)
            state->closeDialog();
    }, this);
    title->setObjectName(QStringLiteral("paymentTitle"));
    layout->addWidget(title);

    // The display card.
    auto *card = new QFrame(this);
    card->setObjectName(QStringLiteral("displayCard"));
    card->setFrameShape(QFrame::StyledPanel);
    card->setStyleSheet(QStringLiteral("QFrame#displayCard { background: #1f2a36; border-radius: 10px; }"
                                       "QFrame#displayCard QLabel { color: white; background: transparent; }"));
    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(12, 8, 12, 8);
    m_typeLine = new QLabel(card);
    m_typeLine->setObjectName(QStringLiteral("typeLine"));
    m_display = new QLabel(card);
    m_display->setObjectName(QStringLiteral("displayValue"));
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont big = m_display->font();
    big.setPointSize(32);
    big.setBold(true);
    m_display->setFont(big);
    m_display->setAccessibleName(qtTrId("app.Amount"));
    auto *lastLine = new QHBoxLayout;
    m_guide = new QLabel(card);
    m_guide->setObjectName(QStringLiteral("guideText"));
    m_guide->setWordWrap(true);
    m_caption = new QLabel(card);
    m_caption->setObjectName(QStringLiteral("displayCaption"));
    m_caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lastLine->addWidget(m_guide, 1);
    lastLine->addWidget(m_caption);
    cardLayout->addWidget(m_typeLine);
    cardLayout->addWidget(m_display);
    cardLayout->addLayout(lastLine);
    m_cardScroll = new QScrollArea(this);
    m_cardScroll->setObjectName(QStringLiteral("displayScroll"));
    m_cardScroll->setWidgetResizable(true);
    m_cardScroll->setFrameShape(QFrame::NoFrame);
    m_cardScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_cardScroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *cardBox = new QWidget(m_cardScroll);
    auto *cardRow = new QHBoxLayout(cardBox);
    cardRow->setContentsMargins(8, 0, 8, 0);
    cardRow->addWidget(card);
    m_cardScroll->setWidget(cardBox);
    layout->addWidget(m_cardScroll);

    // The keypad.
    auto *pad = new QGridLayout;
    pad->setContentsMargins(8, 0, 8, 0);
    pad->setSpacing(4);
    for (int i = 0; i < m_state->keys.size(); ++i) {
        auto *key = new NumberPress(m_state->keys.at(i), [state](const QString &k) {
            if (state)
                state->calcPad(k);
        }, this);
        m_keys << key;
        pad->addWidget(key, i / 4, i % 4);
    }
    layout->addLayout(pad);
    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    layout->addWidget(divider);

    // The command row.
    auto *commands = new QHBoxLayout;
    commands->setContentsMargins(8, 0, 8, 0);
    commands->setSpacing(4);
    QPointer<Payment> self(this);
    auto *payWith = new CommandPress(qtTrId("app.PayWith"), QStringLiteral("credit_card"), QStringLiteral("N"),
                                     [self] { if (self) self->openPayWith(); }, this);
    payWith->setObjectName(QStringLiteral("payWith"));
    auto *split = new CommandPress(qtTrId("app.CoPay"), QStringLiteral("card_plus"), QStringLiteral("N"),
                                   [self] { if (self) self->openCoPayment(); }, this);
    split->setObjectName(QStringLiteral("coPay"));
    auto *check = new CommandPress(receiptMode ? qtTrId("app.CheckList") : QString(),
                                   receiptMode ? QStringLiteral("checklist") : QString(), QStringLiteral("N"),
                                   [state] { if (state) state->checkList(); }, this);
    check->setObjectName(QStringLiteral("checkList"));
    auto *pay = new CommandPress(qtTrId("app.Pay"), QStringLiteral("payments"), QStringLiteral("Y"),
                                 [state] { if (state) state->pay(); }, this);
    pay->setStyleSheet(QStringLiteral("QToolButton#payKey { background: #2e7d32; color: white; border-radius: 8px; "
                                      "font-weight: bold; } QToolButton#payKey:disabled { background: #9e9e9e; }"));
    m_commands << payWith << split << check << pay;
    for (CommandPress *c : m_commands)
        commands->addWidget(c);
    layout->addLayout(commands);

    connect(m_state, &PaymentState::displayChanged, this, &Payment::refresh);
    connect(m_state, &PaymentState::selectionChanged, this, &Payment::refresh);
    connect(m_state, &PaymentState::message, this, [this](const QString &text) { showSnackBar(this, text); });
    connect(m_state, &PaymentState::closeRequested, this, &QDialog::reject);
    connect(m_state, &PaymentState::qrRequested, this, &Payment::openQr);
    // The gateway's payment page shows over the whole window.
    QPointer<Payment> page(this);
    m_state->gateway()->setPageOpener([page](QString url, QString reference) -> QCoro::Task<QVariantMap> {
        if (!page)
            co_return QVariantMap{};
        co_return co_await PaymentWebView::openUrl(url, reference, page);
    });
    connect(m_state, &PaymentState::saveRequested, this, [this] {
        // Closed before the save starts; the save's progress takes over.
        QWidget *host = m_host ? m_host.data() : parentWidget();
        accept();
        progressStep(host, 10);
    });
    connect(m_state, &PaymentState::selectionChanged, this, [this, title] {
        title->caption()->setText(qtTrId("app.Payment") + QStringLiteral(" ID: ") + m_state->posID);
    });
    if (appSetting.enableTTS) {
        // Only a till that speaks starts a speech engine.
        m_speech = new TtsHelper(this);
        m_speech->language = QStringLiteral("th");
        m_speech->init();
    }
    connect(m_state, &PaymentState::speak, this, [this](const QString &text) {
        if (m_speech && !m_speech->speakText(text))
            qDebug().noquote() << "TTS speak error: no speech engine";
    });
    refresh();
    m_state->doInitial();
}

Payment::~Payment()
{
    if (m_speech)
        m_speech->dispose();
}

Payment *Payment::showPayment(PaymentArgs args, QWidget *parent)
{
    auto *dialog = new Payment(std::move(args), parent);
    dialog->open();
    return dialog;
}

void Payment::refresh()
{
    // A longer or shorter guide changes the card: the dialog fits again,
    // still standing on its corner.
    const auto refit = qScopeGuard([this] {
        if (isVisible())
            placeAtCorner();
    });
    m_typeLine->setText(m_state->paymentTypeDescription + QLatin1Char(' ') + m_state->amountDue);
    m_display->setText(m_state->displayValue);
    m_guide->setText(m_state->guideText);
    m_caption->setText(m_state->displayCaption);
    for (NumberPress *k : m_keys)
        k->setMode(m_state->keypadMode);
    for (CommandPress *c : m_commands)
        c->setMode(m_state->keypadMode);
}

void Payment::openPayWith()
{
    if (!m_state->doPayWith())
        return;
    QPointer<PaymentState> state = m_state;
    auto *dialog = new PayWithDialog(m_state->paymentTypes, m_state->selectedIndex, [state](int index) {
        if (state)
            state->selectPaymentType(index);
    }, [state](int index) {
        if (state)
            state->choiceIndex = index;
    }, this);
    placeBeside(dialog);
    dialog->open();
}

void Payment::placeBeside(QDialog *dialog)
{
    // Beside the payment rather than centred on it: centred, its title sat
    // under ours with two close buttons a finger apart and a sliver of the
    // payment showing. Left of it where there is room, else above it, else
    // over the whole payment so only one title shows.
    const QRect area = screenfit::visibleArea(m_host ? m_host.data() : static_cast<QWidget *>(this));
    const QRect me(mapToGlobal(QPoint(0, 0)), size());
    if (area.isEmpty() || !isVisible())
        return;
    QRect r(QPoint(0, 0), dialog->size().boundedTo(area.size()));
    constexpr int kGap = 10;
    if (me.left() - kGap - r.width() >= area.left()) {
        r.moveBottomRight(QPoint(me.left() - kGap - 1, me.bottom()));
    } else if (me.top() - kGap - r.height() >= area.top()) {
        r.moveBottomRight(QPoint(me.right(), me.top() - kGap - 1));
    } else {
        dialog->setMaximumSize(me.size());
        r = me;
    }
    r.moveTop(std::max(r.top(), area.top()));
    dialog->resize(r.size());
    dialog->move(r.topLeft());
}

void Payment::openCoPayment()
{
    if (!m_state->doCoPayment())
        return;
    QPointer<PaymentState> state = m_state;
    auto *dialog = new CoPaymentDialog(m_state->defaultPaymentDescription, m_state->amountDue,
                                       [state](const QList<myAPI::CoPayment> &rows) {
                                           if (state)
                                               state->saveCoPayment(rows);
                                       },
                                       m_state->paymentTypeItems, m_state->paymentTypes, this);
    placeBeside(dialog);
    dialog->open();
}

void Payment::openQr(const QString &payload, const QString &code)
{
    QPointer<PaymentState> state = m_state;
    const PaymentTypeModel *type = m_state->selectedType();
    auto *dialog = new QrPaymentDialog(payload, code, type ? *type : PaymentTypeModel{}, m_state->amountDue,
                                       m_state->dateTime, this);
    connect(dialog, &QDialog::finished, this, [state] {
        if (state)
            state->showQrOnCustomerDisplay();
    });
    // Whole on the screen, beside the payment as its other dialogs stand.
    dialog->adjustSize();
    placeBeside(dialog);
    dialog->open();
}

void Payment::keyPressEvent(QKeyEvent *e)
{
    // A keyboard works the keypad too: digits, point, Backspace, Delete (C), Enter (Pay).
    const QString t = e->text();
    if (e->key() == Qt::Key_Escape) {
        m_state->closeDialog();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        m_state->pay();
        return;
    }
    if (e->key() == Qt::Key_Backspace) {
        m_state->calcPad(QStringLiteral("⌫"));
        return;
    }
    if (e->key() == Qt::Key_Delete) {
        m_state->calcPad(QStringLiteral("C"));
        return;
    }
    if (t.size() == 1 && (t.at(0).isDigit() || t == QLatin1String("."))) {
        m_state->calcPad(t);
        return;
    }
    QDialog::keyPressEvent(e);
}

void Payment::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    placeAtCorner();
}

namespace {
void forgetLayoutSizes(QLayoutItem *item)
{
    if (!item)
        return;
    item->invalidate();
    if (QLayout *l = item->layout())
        for (int i = 0; i < l->count(); ++i)
            forgetLayoutSizes(l->itemAt(i));
    if (QWidget *w = item->widget(); w && w->layout()) {
        forgetLayoutSizes(w->layout());
        w->updateGeometry();   // also the size its parent's layout keeps of it
    }
}
} // namespace

void Payment::placeAtCorner()
{
    const QRect area = screenfit::visibleArea(m_host ? m_host.data() : static_cast<QWidget *>(this));
    if (area.isEmpty())
        return;
    // The card as tall as its text needs at the dialog's width; when the
    // whole would not fit the screen, the card gives up height (and
    // scrolls), never the keypad or the command row.
    constexpr int kWidth = 330;
    constexpr int kLeastCard = 80;
    QWidget *cardBox = m_cardScroll->widget();
    // A new guide text has so far reached only its own layout; the heights
    // cached above it are forgotten first.
    forgetLayoutSizes(cardBox->layout());
    const int cardNeeds = cardBox->hasHeightForWidth() ? cardBox->heightForWidth(kWidth)
                                                       : cardBox->sizeHint().height();
    // No scroll bar while the card fits: one would narrow it and wrap the
    // guide onto more lines than were measured.
    m_cardScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_cardScroll->setFixedHeight(cardNeeds);
    // Activated now: the window's least size follows the layout only then,
    // and a shorter card must be able to shrink it.
    layout()->invalidate();
    layout()->activate();
    const int room = area.height() - 20;
    int want = layout()->totalSizeHint().height();
    if (want > room) {
        m_cardScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_cardScroll->setFixedHeight(std::max(kLeastCard, cardNeeds - (want - room)));
        layout()->invalidate();
        layout()->activate();
        want = layout()->totalSizeHint().height();
    }
    const QSize s(kWidth, std::min(want, room));
    resize(s);
    move(area.right() - s.width() - 10, area.bottom() - s.height() - 10);
}
