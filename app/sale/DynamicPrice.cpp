/*
 * Lays out a quantity field between two round buttons, with the line total at the right. It does
 * no arithmetic: button clicks and typing go out as stepped and quantityEdited, and the owner
 * answers through setQuantity and setTotal.
 */
#include "DynamicPrice.h"

#include "SaleSummary.h"

#include "shell/CustomMaxValueInputFormatter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

QToolButton *roundButton(const QString &glyph, const QString &name, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setText(glyph);
    b->setToolTip(name);
    b->setAccessibleName(name);
    b->setFixedSize(40, 40);
    b->setStyleSheet(QStringLiteral("QToolButton { border-radius: 20px; font-size: 20pt; }"));
    return b;
}

} // namespace

DynamicPrice::DynamicPrice(QWidget *parent) : QWidget(parent)
{
    m_minus = roundButton(QStringLiteral("−"), qtTrId("sale.Less"), this);
    m_plus = roundButton(QStringLiteral("+"), qtTrId("sale.More"), this);
    m_qty = new QLineEdit(this);
    m_qty->setFixedSize(80, 36);
    m_qty->setAlignment(Qt::AlignCenter);
    // Four characters at most, so with digits the largest quantity that can be typed is 9999.
    m_qty->setMaxLength(4);
    m_qty->setInputMethodHints(Qt::ImhDigitsOnly);
    auto *cap = new CustomMaxValueInputFormatter(m_qty);
    cap->setDigitsOnly(true);
    m_qty->setValidator(cap);
    m_qty->setAccessibleName(qtTrId("sale.Quantity"));
    m_total = new QLabel(QStringLiteral("0.0"), this);
    m_total->setAccessibleName(qtTrId("sale.LineTotal"));
    QFont f = m_total->font();
    f.setPointSize(18);
    f.setBold(true);
    m_total->setFont(f);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->addWidget(m_minus);
    row->addWidget(m_qty);
    row->addWidget(m_plus);
    row->addStretch(1);
    row->addWidget(m_total);

    connect(m_minus, &QToolButton::clicked, this, [this] { emit stepped(-1); });
    connect(m_plus, &QToolButton::clicked, this, [this] { emit stepped(1); });
    // textEdited fires for the user's typing but not for setText, so a quantity written by
    // setQuantity is not sent back out as an edit.
    connect(m_qty, &QLineEdit::textEdited, this, &DynamicPrice::quantityEdited);
}

// Text that is already equal is not written again, but the cursor goes to the end in either case,
// ready for more digits.
void DynamicPrice::setQuantity(const QString &qty)
{
    if (m_qty->text() != qty)
        m_qty->setText(qty);
    m_qty->setCursorPosition(int(qty.size()));
}

void DynamicPrice::setTotal(Money total)
{
    m_total->setText(total.displayText());
}
