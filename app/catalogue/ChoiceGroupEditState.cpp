/*
 * Keeps an editable copy of a product's three choice levels and turns it into choice rows. Edits
 * stay in m_levels until save(), which checks the shown levels, writes them to the product and
 * then rebuilds the rows from the product's lists. The rebuild forms the combinations, takes over
 * old rows with the same values and creates the rest. The product and row list are borrowed
 * pointers, so both must be non-null and outlive this object.
 */
#include "ChoiceGroupEditState.h"

#include "client/CatalogueApi.h"

#include <QHash>
#include <QRegularExpression>

ChoiceGroupEditState::ChoiceGroupEditState(QString productName, QList<myAPI::ProductChoice> *rows, ProductModel *product,
                                           QString price, QString cost, QObject *parent)
    : QObject(parent)
    , m_productName(std::move(productName))
    , m_rows(rows)
    , m_product(product)
    , m_price(std::move(price))
    , m_cost(std::move(cost))
{
    m_levels[0] = {product->choiceLevel1, product->choiceList1};
    m_levels[1] = {product->choiceLevel2, product->choiceList2};
    m_levels[2] = {product->choiceLevel3, product->choiceList3};
    doChoiceActive();
}

bool ChoiceGroupEditState::levelShown(int n) const
{
    return n == 1 || (n == 2 && m_show2) || (n == 3 && m_show3);
}

// A level counts only with both name and list; blanks alone are the same as empty. Level numbers
// run from 1 to 3, and at() throws for others.
bool ChoiceGroupEditState::isComplete(int n) const
{
    const Level &l = m_levels.at(n - 1);
    return !l.name.trimmed().isEmpty() && !l.list.trimmed().isEmpty();
}

void ChoiceGroupEditState::doChoiceActive()
{
    m_show2 = isComplete(2);
    m_show3 = isComplete(3);
}

// Visibility is first worked out again from the texts, then one more card is opened. With level 1
// filled and level 2 empty, card 2 appears; with both filled, card 3 does. Pressing Add again
// without filling the new card opens no further one.
void ChoiceGroupEditState::doAddNewChoiceGroup()
{
    doChoiceActive();
    if (m_levels[0].name.trimmed().isEmpty() || m_levels[0].list.trimmed().isEmpty())
        return;
    if (isComplete(3))
        return;
    if (isComplete(2))
        m_show3 = true;
    else
        m_show2 = true;
    emit levelsChanged();
}

void ChoiceGroupEditState::doArrangeChoice(int n)
{
    // Copies upwards from the removed place: for n = 1, level 2 goes to 1 and level 3 to 2. For n
    // = 3 the loop does not run and only the last level is cleared.
    for (int i = n - 1; i < 2; ++i)
        m_levels[i] = m_levels[i + 1];
    m_levels[2] = {};
    doChoiceActive();
    emit levelsChanged();
}

QString ChoiceGroupEditState::validateName(const QString &text)
{
    return text.trimmed().isEmpty() ? qtTrId("msg.CanNotBeEmpty") : QString();
}

QString ChoiceGroupEditState::validateList(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return qtTrId("msg.CanNotBeEmpty");
    // The second pattern takes a blank as a value because it is not a comma, so "S, ,M" is caught
    // by the first one. "S, M" passes both.
    static const QRegularExpression blankBetween(QStringLiteral(",\\s*,"));
    static const QRegularExpression whole(QStringLiteral("^[^,]+(,[^,]+)*$"));
    if (t.startsWith(QLatin1Char(',')) || t.endsWith(QLatin1Char(',')) || t.contains(QStringLiteral(",,"))
        || blankBetween.match(t).hasMatch() || !whole.match(t).hasMatch())
        return qtTrId("msg.InvalidCommaLastFormat");
    return {};
}

std::optional<ChoiceGroupEditState::Failure> ChoiceGroupEditState::validate() const
{
    // Hidden levels are skipped, as the user could not see an error there. Within a level the name
    // is checked before the list.
    for (int n = 1; n <= 3; ++n) {
        if (!levelShown(n))
            continue;
        const Level &l = m_levels.at(n - 1);
        if (const QString m = validateName(l.name); !m.isEmpty())
            return Failure{n, false, m};
        if (const QString m = validateList(l.list); !m.isEmpty())
            return Failure{n, true, m};
    }
    return std::nullopt;
}

bool ChoiceGroupEditState::save()
{
    if (validate())
        return false;
    // The product is written first because the rebuild reads its lists and level names.
    m_product->choiceLevel1 = m_levels[0].name;
    m_product->choiceList1 = m_levels[0].list;
    m_product->choiceLevel2 = m_levels[1].name;
    m_product->choiceList2 = m_levels[1].list;
    m_product->choiceLevel3 = m_levels[2].name;
    m_product->choiceList3 = m_levels[2].list;
    // The rebuild still needs the old rows, so it fills a separate list before the caller's list
    // is cleared.
    const QList<myAPI::ProductChoice> rebuilt = rebuildChoiceList(*m_product, *m_rows, m_price, m_cost);
    m_rows->clear();
    m_rows->append(rebuilt);
    return true;
}

// More lenient than validateList(): "S, ,M," gives S and M, so a stored list that never went
// through the checks can still be read.
QStringList ChoiceGroupEditState::values(const QString &list)
{
    QStringList out;
    const QStringList parts = list.trimmed().split(QLatin1Char(','));
    for (const QString &p : parts) {
        const QString v = p.trimmed();
        if (!v.isEmpty())
            out.append(v);
    }
    return out;
}

QList<std::array<QString, 3>> ChoiceGroupEditState::generateValidCombinations(const QString &list1,
                                                                              const QString &list2,
                                                                              const QString &list3)
{
    QList<std::array<QString, 3>> out;
    if (list1.trimmed().isEmpty())
        return out;
    // Unused levels stay as empty strings in the triple. "S,M" with "Red,Blue" gives S/Red,
    // S/Blue, M/Red, M/Blue, and this order later decides the row numbers.
    const QStringList v1 = values(list1), v2 = values(list2), v3 = values(list3);
    if (v2.isEmpty() && v3.isEmpty()) {
        for (const QString &x : v1)
            out.append({x, QString(), QString()});
    } else if (v3.isEmpty()) {
        for (const QString &x : v1)
            for (const QString &y : v2)
                out.append({x, y, QString()});
    } else {
        for (const QString &x : v1)
            for (const QString &y : v2)
                for (const QString &z : v3)
                    out.append({x, y, z});
    }
    return out;
}

QList<myAPI::ProductChoice> ChoiceGroupEditState::rebuildChoiceList(const ProductModel &product,
                                                             const QList<myAPI::ProductChoice> &oldRows,
                                                             const QString &price, const QString &cost)
{
    const QString rec = product.recordID;
    QHash<QString, myAPI::ProductChoice> byValues;
    // The separator keeps different splits apart: without it, values "1","23" and "12","3" would
    // share the key "123".
    const auto key = [](const QString &a, const QString &b, const QString &c) {
        return a + QChar(0x1F) + b + QChar(0x1F) + c;
    };
    for (const myAPI::ProductChoice &r : oldRows)
        byValues.insert(key(r.choiceValue1, r.choiceValue2, r.choiceValue3), r);  // the later one counts

    const bool haveOld = !oldRows.isEmpty();
    // Once old rows exist, an empty or "0" amount gives way to the first old row's: "0" with a
    // first row at "12.50" yields "12.50". Only the exact text "0" counts, so "0.00" is kept, and
    // without old rows the given text stands.
    const auto orFirst = [&](const QString &given, const QString &first) {
        return (haveOld && (given.isEmpty() || given == QLatin1String("0"))) ? first : given;
    };

    QList<myAPI::ProductChoice> out;
    const auto combos = generateValidCombinations(product.choiceList1, product.choiceList2, product.choiceList3);
    for (const auto &c : combos) {
        // The match is exact, so a kept row retains its own price, cost and barcode. Renaming the
        // value S to Small finds no old row and starts a new one.
        const auto it = byValues.constFind(key(c[0], c[1], c[2]));
        if (it != byValues.constEnd()) {
            out.append(*it);
            continue;
        }
        myAPI::ProductChoice r;
        r.recordID = rec;
        r.productName = product.productName;
        r.optionID = haveOld ? oldRows.first().optionID : QString();
        r.choiceValue1 = c[0];
        r.choiceValue2 = c[1];
        r.choiceValue3 = c[2];
        r.price = orFirst(price, haveOld ? oldRows.first().price : QString());
        r.cost = orFirst(cost, haveOld ? oldRows.first().cost : QString());
        r.minimumStock = QStringLiteral("0");
        out.append(r);
    }
    // Kept and new rows alike are renumbered by their position, so a kept row's item follows its
    // new place. The level names are set again too, since a level can be renamed while its values
    // stay.
    for (int j = 0; j < out.size(); ++j) {
        myAPI::ProductChoice &r = out[j];
        r.item = myAPI::choiceRowId(rec, j);
        r.recordID = rec;
        r.choiceName1 = product.choiceLevel1.trimmed();
        r.choiceName2 = product.choiceLevel2.trimmed();
        r.choiceName3 = product.choiceLevel3.trimmed();
    }
    return out;
}
