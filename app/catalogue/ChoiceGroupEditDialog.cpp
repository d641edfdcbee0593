/*
 * Lets the user edit three choice levels as cards, with ChoiceGroupEditState holding the texts and
 * the rules. Typing changes only the widgets, so Add, Delete and Save each call readInputs() first
 * to copy the cards into the state. Add and Delete then let the state change its levels, and
 * redraw() carries the result back to the cards. Save marks the first failing field and stays
 * open, or writes to the product and rows and accepts.
 */
#include "ChoiceGroupEditDialog.h"

#include "shell/AddSaveDialogTitle.h"
#include "shell/Icons.h"
#include "shell/SnackBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

ChoiceGroupEditDialog::ChoiceGroupEditDialog(QString productName, QList<myAPI::ProductChoice> *rows, ProductModel *product,
                                             QString price, QString cost, QWidget *parent)
    : QDialog(parent)
    , m_state(new ChoiceGroupEditState(std::move(productName), rows, product, std::move(price), std::move(cost), this))
{
    setObjectName(QStringLiteral("ChoiceGroupEditDialog"));
    setAccessibleName(qtTrId("app.Choice"));
    setModal(true);
    setStyleSheet(QStringLiteral("#ChoiceGroupEditDialog { background: #EEEEEE; }"));
    setMaximumSize(360, 840);
    resize(360, 620);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_title = new AddSaveDialogTitle(
        [this] {
            // Without this copy the state would work on old texts and redraw() would overwrite
            // what was just typed.
            readInputs();
            m_state->doAddNewChoiceGroup();
            redraw();
        },
        [this] { doSave(); }, QStringLiteral("Edit"), this);
    outer->addWidget(m_title);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget;
    auto *l = new QVBoxLayout(body);
    l->setContentsMargins(10, 10, 10, 10);
    auto *heading = new QLabel(m_state->productName());
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    heading->setStyleSheet(QStringLiteral("font-size: 18pt; font-weight: bold;"));
    l->addWidget(heading);
    // All three cards are built up front and unused ones only hidden, so readInputs() and redraw()
    // can touch each card without null checks.
    for (int n = 1; n <= 3; ++n)
        l->addWidget(choiceCard(n));
    l->addStretch();
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);
    // Has to come last, since it fills the cards built above from the product's stored levels.
    redraw();
}

QWidget *ChoiceGroupEditDialog::choiceCard(int level)
{
    Card &c = m_cards[level - 1];
    c.card = new QWidget;
    c.card->setObjectName(QStringLiteral("choiceCard%1").arg(level));
    c.card->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the white rounded box on the card itself; a bare rule would also reach
    // the inputs inside it.
    c.card->setStyleSheet(QStringLiteral("#choiceCard%1 { background: white; border-radius: 6px; }").arg(level));
    auto *row = new QHBoxLayout(c.card);
    auto *fields = new QVBoxLayout;
    const QString nameLabel = qtTrId("app.Choice") + QLatin1Char(' ') + QString::number(level);
    auto *nl = new QLabel(nameLabel);
    c.name = new QLineEdit;
    c.name->setObjectName(QStringLiteral("choiceName%1").arg(level));
    c.name->setAccessibleName(nameLabel);
    nl->setBuddy(c.name);
    c.nameError = new QLabel;
    c.nameError->setStyleSheet(QStringLiteral("color: #C62828; font-size: 12px;"));
    c.nameError->hide();
    auto *ll = new QLabel(qtTrId("app.List"));
    c.list = new QPlainTextEdit;
    c.list->setObjectName(QStringLiteral("choiceList%1").arg(level));
    c.list->setAccessibleName(qtTrId("app.List") + QLatin1Char(' ') + QString::number(level));
    c.list->setFixedHeight(c.list->fontMetrics().lineSpacing() * 2 + 14);
    // Tab moves on to the next field instead of putting a tab character into the list.
    c.list->setTabChangesFocus(true);
    c.listError = new QLabel;
    c.listError->setStyleSheet(QStringLiteral("color: #C62828; font-size: 12px;"));
    c.listError->hide();
    for (QWidget *w : {static_cast<QWidget *>(nl), static_cast<QWidget *>(c.name), static_cast<QWidget *>(c.nameError),
                       static_cast<QWidget *>(ll), static_cast<QWidget *>(c.list), static_cast<QWidget *>(c.listError)})
        fields->addWidget(w);
    row->addLayout(fields, 1);
    auto *remove = new QToolButton;
    remove->setObjectName(QStringLiteral("removeLevel%1").arg(level));
    remove->setIcon(Icons::icon(QStringLiteral("delete"), QColor(0x9B4F5C), 24));
    remove->setToolTip(qtTrId("app.Delete"));
    remove->setAccessibleName(qtTrId("app.Delete") + QLatin1Char(' ') + nameLabel);
    remove->setAutoRaise(true);
    row->addWidget(remove, 0, Qt::AlignTop);
    // The button keeps the number of its card, not of its contents. After level 1 is deleted, the
    // former level 2 sits in card 1 and is removed by card 1's button.
    connect(remove, &QToolButton::clicked, this, [this, level] {
        readInputs();
        m_state->doArrangeChoice(level);
        redraw();
    });
    return c.card;
}

bool ChoiceGroupEditDialog::cardShown(int level) const
{
    return m_state->levelShown(level);
}

void ChoiceGroupEditDialog::readInputs()
{
    for (int n = 1; n <= 3; ++n) {
        m_state->setLevelName(n, m_cards[n - 1].name->text());
        m_state->setLevelList(n, m_cards[n - 1].list->toPlainText());
    }
}

void ChoiceGroupEditDialog::redraw()
{
    for (int n = 1; n <= 3; ++n) {
        Card &c = m_cards[n - 1];
        const auto level = m_state->level(n);
        // Texts are set only when they differ, because setting them again would move the cursor
        // and drop the undo history.
        if (c.name->text() != level.name)
            c.name->setText(level.name);
        if (c.list->toPlainText() != level.list)
            c.list->setPlainText(level.list);
        c.card->setVisible(m_state->levelShown(n));
    }
}

void ChoiceGroupEditDialog::doSave()
{
    readInputs();
    // validate() reports a single failure, so old marks are cleared first; otherwise a corrected
    // field would keep its red text.
    for (Card &c : m_cards) {
        c.nameError->hide();
        c.listError->hide();
    }
    if (const auto failure = m_state->validate()) {
        // Levels count from 1 and cards from 0: a list "a,,b" in level 2 shows its error in
        // m_cards[1].listError.
        Card &c = m_cards[failure->level - 1];
        QLabel *error = failure->list ? c.listError : c.nameError;
        error->setText(failure->message);
        error->show();
        showSnackBar(this, QStringLiteral("Please fill all required fields"));
        return;
    }
    // save() runs the same checks again on unchanged texts, so it passes here and writes before
    // the dialog accepts.
    m_state->save();
    accept();
}
