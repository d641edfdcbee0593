/*
 * Turns a product's choice rows into an ordered list of posts and hands it to the journal's
 * sequence runner, with a description of how the stored rows are read back. Saving, sending again
 * and asking whether a save is unfinished meet through the journal kind and record id alone, so
 * they must keep using the same pair.
 */
#include "ChoiceRows.h"

#include "client/CallHelpers.h"
#include "client/CatalogueApi.h"

namespace myAPI {

QList<journal::Post> choiceRowPosts(const QString &recordId, const QList<ProductChoice> &rows)
{
    QList<journal::Post> posts;
    // The clear goes first, so sending the list again from its start does not add rows beside
    // those of an earlier attempt. With no rows it is the sole post, and the save just empties the
    // product's choices.
    posts << journal::Post{QStringLiteral("DeleteAllChoice.php"), Fields{detail::field("sRecordID", recordId)}};
    for (int i = 0; i < rows.size(); ++i) {
        const ProductChoice &r = rows.at(i);
        // The row id comes from the position, not from the row, so moving a row changes the id it
        // is sent under.
        Fields f{
            detail::field("sRecordID", recordId), detail::field("sR", choiceRowId(recordId, i)),
            detail::field("sChoiceName1", r.choiceName1), detail::field("sChoiceValue1", r.choiceValue1),
            detail::field("sChoiceName2", r.choiceName2), detail::field("sChoiceValue2", r.choiceValue2),
            detail::field("sChoiceName3", r.choiceName3), detail::field("sChoiceValue3", r.choiceValue3),
            detail::field("sPrice", r.price), detail::field("sCost", r.cost), detail::field("sBarCode", r.barCode),
            detail::field("sMinimumStock", r.minimumStock),
        };
        posts << journal::Post{QStringLiteral("AddChoiceItem.php"), f};
    }
    return posts;
}

namespace {

// How the rows are read back (GetChoice.php), for a re-send to tell whether
// they are still that save's.
journal::RowsRead choiceRowsRead(const QString &recordId)
{
    journal::RowsRead read;
    read.script = QStringLiteral("GetChoice.php");
    read.fields = Fields{detail::field("sRecordID", recordId)};
    // Pairs a key of the reply with the posted field it answers to: ChoiceName1 goes with
    // sChoiceName1. The row id breaks this prefix pattern and is paired separately below.
    for (const char *key : {"ChoiceName1", "ChoiceValue1", "ChoiceName2", "ChoiceValue2", "ChoiceName3",
                            "ChoiceValue3", "Price", "Cost", "BarCode", "MinimumStock"})
        read.keys.append({QString::fromLatin1(key), QLatin1Char('s') + QString::fromLatin1(key)});
    read.keys.append({QStringLiteral("Item"), QStringLiteral("sR")});
    // Amounts, quantities and the row number by value; names, values and bar codes as text.
    read.byValue = QStringList{QStringLiteral("Price"), QStringLiteral("Cost"), QStringLiteral("MinimumStock"),
                               QStringLiteral("Item")};
    return read;
}

} // namespace

QCoro::Task<journal::RunResult> saveChoiceRows(QString recordId, QString label, QList<ProductChoice> rows)
{
    const QList<journal::Post> posts = choiceRowPosts(recordId, rows);
    const std::optional<journal::RowsRead> read = choiceRowsRead(recordId);
    co_return co_await journal::runSequence(kChoiceRowsKind, recordId, label, posts, read);
}

QCoro::Task<journal::RunResult> rerunChoiceRows(QString recordId, bool *superseded)
{
    co_return co_await journal::rerunSequence(kChoiceRowsKind, recordId, superseded);
}

bool choiceRowsUnfinished(const QString &recordId)
{
    return journal::SaveJournal(kChoiceRowsKind, recordId).exists();
}

} // namespace myAPI
