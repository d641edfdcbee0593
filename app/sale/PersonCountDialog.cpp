/*
 * Lets the user type or step a head count and hands the text to a callback on save. The buttons
 * send the field's current text to the state, which computes the new count and signals it back
 * into the field. Typing travels the other way, straight into edtCounter.
 */
#include "PersonCountDialog.h"

#include "shell/CustomMaxValueInputFormatter.h"
#include "shell/GeneralDialogTitle.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

PersonCountDialogState::PersonCountDialogState(int personCount, QObject *parent)
    : QObject(parent), edtCounter(QString::number(personCount))
{
}

void PersonCountDialogState::doUpdateCount(const QString &sign, const QString &text)
{
    bool ok = false;
    int n = text.trimmed().toInt(&ok);
    // Empty or non-numeric text leaves both the field and edtCounter as they were, with no signal.
    if (!ok)
        return;   // nothing to count from
    // The limits are tested before the step: 998 becomes 999 and 999 stays, 1 becomes 0 and 0
    // stays. At a limit the signal is still sent, and the text is rewritten as a plain number, so
    // "007" plus one shows "8".
    if (sign == QLatin1String("+") && n <= 998)
        ++n;
    else if (sign == QLatin1String("-") && n >= 1)
        --n;
    edtCounter = QString::number(n);
    emit counterChanged(edtCounter);
}

PersonCountDialog::PersonCountDialog(std::function<void(const QString &)> onSave, int personCount, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_onSave(std::move(onSave))
{
    setObjectName(QStringLiteral("PersonCountDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setAccessibleName(qtTrId("app.NumberPeople"));
    setMaximumSize(260, 200);
    m_state = new PersonCountDialogState(personCount, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    QPointer<PersonCountDialog> self(this);
    layout->addWidget(new GeneralDialogTitle(qtTrId("app.NumberPeople"), [self] {
        if (self)
            self->saveData();
    }, [self] {
        if (self)
            self->reject();
    }, this));
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto round = [this](const QString &glyph, const char *tipId) {
        auto *b = new QToolButton(this);
        b->setText(glyph);
        b->setFixedSize(40, 40);
        b->setToolTip(qtTrId(tipId));
        b->setAccessibleName(qtTrId(tipId));
        b->setStyleSheet(QStringLiteral("QToolButton { border-radius: 20px; border: 1px solid palette(mid); "
                                        "font-size: 18pt; }"));
        return b;
    };
    auto *minus = round(QStringLiteral("−"), "payment.PersonLess");
    auto *plus = round(QStringLiteral("+"), "payment.PersonMore");
    m_field = new QLineEdit(m_state->edtCounter, this);
    m_field->setObjectName(QStringLiteral("count"));
    m_field->setAccessibleName(qtTrId("app.NumberPeople"));
    m_field->setFixedSize(80, 36);
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setMaxLength(3);
    auto *cap = new CustomMaxValueInputFormatter(m_field);
    cap->setDigitsOnly(true);
    m_field->setValidator(cap);
    row->addWidget(minus);
    row->addWidget(m_field);
    row->addWidget(plus);
    row->addStretch();
    layout->addLayout(row);
    // textEdited fires for typing only, not for setText(), so the update from counterChanged below
    // does not loop back.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString &t) { m_state->edtCounter = t; });
    connect(m_state, &PersonCountDialogState::counterChanged, m_field, &QLineEdit::setText);
    connect(minus, &QToolButton::clicked, this, [this] { m_state->doUpdateCount("-", m_field->text()); });
    connect(plus, &QToolButton::clicked, this, [this] { m_state->doUpdateCount("+", m_field->text()); });
    // With a validator set, QLineEdit emits returnPressed only when the text is acceptable to it.
    connect(m_field, &QLineEdit::returnPressed, this, &PersonCountDialog::saveData);
    m_field->setFocus();
}

void PersonCountDialog::saveData()
{
    // The text and the callback are copied before accept(), because the dialog deletes itself on
    // close; the callback then works from locals alone, after the dialog has closed.
    const QString text = m_field->text();
    const auto onSave = m_onSave;
    accept();
    if (onSave)
        onSave(text);
}
