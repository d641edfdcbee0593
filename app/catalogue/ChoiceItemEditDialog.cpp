/*
 * Edits four values of one choice row in a small modal form. The inputs start from the texts in
 * ChoiceItemEditState and are not tied to it while the user types. Save copies them back, lets the
 * state hand the updated row to the callback, and then accepts. Close rejects without touching the
 * state, so the callback never runs.
 */
#include "ChoiceItemEditDialog.h"

#include "shell/GeneralDialogTitle.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

ChoiceItemEditDialog::ChoiceItemEditDialog(int position, myAPI::ProductChoice row, ChoiceItemEditState::SaveCallback onSave,
                                           QWidget *parent)
    : QDialog(parent)
    , m_state(new ChoiceItemEditState(position, std::move(row), std::move(onSave), this))
{
    setObjectName(QStringLiteral("ChoiceItemEditDialog"));
    setAccessibleName(qtTrId("app.Edit"));
    setModal(true);
    setMaximumSize(360, 840);
    setStyleSheet(QStringLiteral("#ChoiceItemEditDialog { background: #EEEEEE; }"));

    // The layout has no margins so that the title bar reaches the dialog's edges; the body below
    // brings its own 10-pixel margin.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_title = new GeneralDialogTitle(qtTrId("app.Edit"), [this] { doSave(); },
                                     [this] {
                                         qDebug() << "Close";
                                         reject();
                                     },
                                     this);
    outer->addWidget(m_title);

    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("choiceItemCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#choiceItemCard { background: white; border-radius: 6px; }"));
    auto *l = new QVBoxLayout(card);
    auto *heading = new QLabel(m_state->title());
    heading->setWordWrap(true);
    heading->setStyleSheet(QStringLiteral("font-size: 18pt; font-weight: bold;"));
    l->addWidget(heading);
    auto *prices = new QHBoxLayout;
    auto *priceBox = new QVBoxLayout;
    auto *costBox = new QVBoxLayout;
    // The label id is passed untranslated because inputEditText() needs it twice, for the object
    // name and for the translated accessible name. QT_TRID_NOOP only marks it for the translation
    // tools.
    m_price = inputEditText(QT_TRID_NOOP("app.RetailPrice"), m_state->price, QStringLiteral("decimal"));
    m_cost = inputEditText(QT_TRID_NOOP("app.CostPrice"), m_state->cost, QStringLiteral("decimal"));
    priceBox->addWidget(new QLabel(qtTrId("app.RetailPrice")));
    priceBox->addWidget(m_price);
    costBox->addWidget(new QLabel(qtTrId("app.CostPrice")));
    costBox->addWidget(m_cost);
    prices->addLayout(priceBox, 1);
    prices->addLayout(costBox, 1);
    l->addLayout(prices);
    m_barCode = inputEditText(QT_TRID_NOOP("app.BarCode"), m_state->barCode, QStringLiteral("text"));
    l->addWidget(new QLabel(qtTrId("app.BarCode")));
    l->addWidget(m_barCode);
    m_minimum = inputEditText(QT_TRID_NOOP("app.MinimumStock"), m_state->minimumStock, QStringLiteral("decimal"));
    l->addWidget(new QLabel(qtTrId("app.MinimumStock")));
    l->addWidget(m_minimum);
    auto *bodyLayout = new QVBoxLayout;
    bodyLayout->setContentsMargins(10, 10, 10, 10);
    bodyLayout->addWidget(card);
    bodyLayout->addStretch();
    outer->addLayout(bodyLayout, 1);
}

QLineEdit *ChoiceItemEditDialog::inputEditText(const char *labelId, const QString &text, const QString &kind)
{
    auto *e = new QLineEdit(text);
    // Takes the part after the first point, so "app.RetailPrice" names the input "RetailPrice".
    // The name therefore does not change with the language.
    e->setObjectName(QString::fromLatin1(labelId).section(QLatin1Char('.'), 1));
    e->setAccessibleName(qtTrId(labelId));
    // The text was set before the connection below, so a stored value is shown unaltered until the
    // first edit. Other kinds, such as "text", get no filter.
    if (kind.compare(QLatin1String("decimal"), Qt::CaseInsensitive) == 0) {
        e->setAlignment(Qt::AlignRight);
        e->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        // Keeps only the leading digits, point, digits after every edit.
        connect(e, &QLineEdit::textChanged, e, [e](const QString &t) {
            // "12.5.3" is cut to "12.5" and "1a2" to "1". Setting the text fires this handler
            // again, but a prefix is its own prefix, so the second pass changes nothing and the
            // recursion ends.
            const QString kept = ChoiceItemEditState::decimalPrefix(t);
            if (kept != t)
                e->setText(kept);
        });
    }
    return e;
}

void ChoiceItemEditDialog::doSave()
{
    // The state must hold the current inputs before its doSave() builds the row. An emptied field
    // is passed on as an empty text.
    m_state->price = m_price->text();
    m_state->cost = m_cost->text();
    m_state->barCode = m_barCode->text();
    m_state->minimumStock = m_minimum->text();
    m_state->doSave();
    accept();
}
