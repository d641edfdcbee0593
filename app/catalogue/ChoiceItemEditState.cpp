/*
 * Holds one row and its four editable texts, which reach the row and the callback only in
 * doSave().
 */
#include "ChoiceItemEditState.h"
#include "shell/TextFormat.h"


#include <QRegularExpression>

// The texts are declared before m_row, so they are copied before the row is moved from.
ChoiceItemEditState::ChoiceItemEditState(int position, myAPI::ProductChoice row, SaveCallback onSave, QObject *parent)
    : QObject(parent)
    , price(row.price)
    , cost(row.cost)
    , barCode(row.barCode)
    , minimumStock(row.minimumStock)
    , m_position(position)
    , m_row(std::move(row))
    , m_onSave(std::move(onSave))
{
}

QString ChoiceItemEditState::title() const
{
    return TextFormat::mixChoiceName(m_row.choiceValue1, m_row.choiceValue2, m_row.choiceValue3);
}

void ChoiceItemEditState::doSave()
{
    m_row.price = price;
    m_row.cost = cost;
    m_row.barCode = barCode;
    m_row.minimumStock = minimumStock;
    if (m_onSave)
        m_onSave(m_position, m_row);
}

QString ChoiceItemEditState::decimalPrefix(const QString &text)
{
    // Can match nothing, so "abc" gives an empty text; ".5" stays whole.
    static const QRegularExpression re(QStringLiteral("^[0-9]*\\.?[0-9]*"));
    return re.match(text).captured(0);
}
