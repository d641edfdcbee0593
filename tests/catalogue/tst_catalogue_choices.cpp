// The choice levels and rows of a product, without a service: level checks,
// every combination of the levels, rows rebuilt keeping the prices of the
// combinations that survive, the item ids, the decimal input filter and the
// amounts shown in the editor's table.
#include "ChoiceGroupEditState.h"
#include "ChoiceItemEditState.h"
#include "ProductChoiceModel.h"

#include "client/CatalogueApi.h"

#include <QTest>

namespace {

// Runs the choice level logic on plain values: products built here go through the level checks,
// the combinations and the rebuilding of rows, and the results are compared as short texts. The
// level editor works on pointers to the caller's product and row list, so its effect is read from
// those variables after save. Rows take their place from the order of the combinations, and their
// ids follow that place. The remaining slots check the row editor's input filter and callback and
// the amounts shown in the table.
ProductModel productWith(const QString &l1, const QString &v1, const QString &l2 = {}, const QString &v2 = {},
                         const QString &l3 = {}, const QString &v3 = {})
{
    ProductModel p;
    p.recordID = QStringLiteral("57");
    p.productName = QStringLiteral("Latte");
    p.choiceLevel1 = l1;
    p.choiceList1 = v1;
    p.choiceLevel2 = l2;
    p.choiceList2 = v2;
    p.choiceLevel3 = l3;
    p.choiceList3 = v3;
    return p;
}

// The separators stay when a value is empty, so the text shows which level a value sits on: "S//"
// has level 1 alone and "S/Hot/" has two levels.
QStringList names(const QList<myAPI::ProductChoice> &rows)
{
    QStringList out;
    for (const auto &r : rows)
        out << r.choiceValue1 + QLatin1Char('/') + r.choiceValue2 + QLatin1Char('/') + r.choiceValue3;
    return out;
}

} // namespace

class TestCatalogueChoices : public QObject
{
    Q_OBJECT

private slots:
    void listValidation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString empty = QStringLiteral("msg.CanNotBeEmpty");
        const QString comma = QStringLiteral("msg.InvalidCommaLastFormat");
        QTest::newRow("values") << "S,M,L" << "";
        QTest::newRow("blanks around values") << " S , M ,L " << "";
        QTest::newRow("one value") << "Hot" << "";
        QTest::newRow("empty") << "" << empty;
        // Blanks count as nothing, so this gives the message for an empty list and not the one for
        // commas.
        QTest::newRow("only blanks") << "   " << empty;
        QTest::newRow("leading comma") << ",S,M" << comma;
        QTest::newRow("trailing comma") << "S,M," << comma;
        QTest::newRow("two commas") << "S,,M" << comma;
        // A blank between two commas is treated as a missing value, the same as "S,,M".
        QTest::newRow("blank between commas") << "S, ,M" << comma;
    }
    void listValidation()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        // No catalogue is loaded here: a message shows as its key.
        QCOMPARE(ChoiceGroupEditState::validateList(text), message);
    }

    void combinations_data()
    {
        QTest::addColumn<QStringList>("lists");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("one level") << QStringList{"S, M", "", ""} << QStringList{"S//", "M//"};
        // Level 1 changes slowest and the last level fastest. This order matters beyond display,
        // because the row ids are handed out along it.
        QTest::newRow("two levels") << QStringList{"S,M", "Hot,Mild", ""}
                                    << QStringList{"S/Hot/", "S/Mild/", "M/Hot/", "M/Mild/"};
        QTest::newRow("three levels 2x2x1") << QStringList{"S,M", "Hot,Mild", "Egg"}
                                            << QStringList{"S/Hot/Egg", "S/Mild/Egg", "M/Hot/Egg", "M/Mild/Egg"};
        // The levels have to be filled from the first one on: a gap at level 1 gives no
        // combinations, even though the later levels have values.
        QTest::newRow("no level 1") << QStringList{"", "Hot", "Egg"} << QStringList{};
        // Level 3 is not moved up to close the gap at level 2; the whole result is empty.
        QTest::newRow("level 3 without level 2") << QStringList{"S", "", "Egg"} << QStringList{};
        // Values are not made unique, so a value typed twice gives two rows that read alike.
        QTest::newRow("repeated value kept") << QStringList{"S,S", "", ""} << QStringList{"S//", "S//"};
    }
    void combinations()
    {
        QFETCH(QStringList, lists);
        QFETCH(QStringList, expected);
        QStringList got;
        for (const auto &c : ChoiceGroupEditState::generateValidCombinations(lists[0], lists[1], lists[2]))
            got << c[0] + QLatin1Char('/') + c[1] + QLatin1Char('/') + c[2];
        QCOMPARE(got, expected);
    }

    void newRowsAreNumberedAndPriced()
    {
        ProductModel p = productWith(QStringLiteral(" Size "), QStringLiteral("S,M"), QStringLiteral("Heat"),
                                     QStringLiteral("Hot,Mild"));
        // With no old rows to carry over, each row takes the price 60 and the cost 20 passed in.
        const auto rows = ChoiceGroupEditState::rebuildChoiceList(p, {}, QStringLiteral("60"), QStringLiteral("20"));
        QCOMPARE(names(rows), (QStringList{"S/Hot/", "S/Mild/", "M/Hot/", "M/Mild/"}));
        QStringList items;
        for (const auto &r : rows) {
            items << r.item;
            QCOMPARE(r.price, QStringLiteral("60"));
            QCOMPARE(r.cost, QStringLiteral("20"));
            QCOMPARE(r.choiceName1, QStringLiteral("Size"));   // trimmed
            QCOMPARE(r.choiceName2, QStringLiteral("Heat"));
            QCOMPARE(r.minimumStock, QStringLiteral("0"));
        }
        // The first row carries the bare product id and the later ones a suffix counted from 001,
        // so four rows end at 003 and not 004.
        QCOMPARE(items, (QStringList{"57", "57-001", "57-002", "57-003"}));
    }

    void editedLevelsKeepSurvivingRows()
    {
        ProductModel p = productWith(QStringLiteral("Size"), QStringLiteral("S,M"));
        QList<myAPI::ProductChoice> rows = ChoiceGroupEditState::rebuildChoiceList(p, {}, QStringLiteral("50"), QStringLiteral("10"));
        // Gives row M values that differ from what a rebuild would fill in, so that finding them
        // afterwards proves the old row was carried over.
        rows[1].price = QStringLiteral("75");      // M edited in the row dialog
        rows[1].barCode = QStringLiteral("885");
        rows[1].minimumStock = QStringLiteral("3");

        // The dialog keeps pointers to rows and p, so both must outlive it, and a successful save
        // changes them in place.
        ChoiceGroupEditState dialog(QStringLiteral("Latte"), &rows, &p, QStringLiteral("0"), QStringLiteral(""));
        dialog.setLevelList(1, QStringLiteral("S, M, L"));
        QVERIFY(dialog.save());
        // The product keeps the text as it was typed, blanks included, while the rows hold the
        // trimmed values.
        QCOMPARE(p.choiceList1, QStringLiteral("S, M, L"));
        QCOMPARE(names(rows), (QStringList{"S//", "M//", "L//"}));
        QCOMPARE(rows[1].price, QStringLiteral("75"));
        QCOMPARE(rows[1].barCode, QStringLiteral("885"));
        QCOMPARE(rows[1].minimumStock, QStringLiteral("3"));
        // The new value takes the first old row's price: the editor's field was "0".
        QCOMPARE(rows[2].price, QStringLiteral("50"));
        QCOMPARE(rows[2].cost, QStringLiteral("10"));
        // The id comes from the place in the new list: L is third, index 2, hence 002.
        QCOMPARE(rows[2].item, QStringLiteral("57-002"));
    }

    void oldValueWithBlanksIsReplaced()
    {
        // The old row's value is " S" and the new one "S". Values are matched exactly, so the old
        // row does not survive and its price of 99 gives way to the 40 passed in.
        ProductModel p = productWith(QStringLiteral("Size"), QStringLiteral("S"));
        myAPI::ProductChoice old;
        old.choiceValue1 = QStringLiteral(" S");
        old.price = QStringLiteral("99");
        const auto rows = ChoiceGroupEditState::rebuildChoiceList(p, {old}, QStringLiteral("40"), QStringLiteral("0"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].choiceValue1, QStringLiteral("S"));
        QCOMPARE(rows[0].price, QStringLiteral("40"));
    }

    void saveRefusesIncompleteLevelsAndChangesNothing()
    {
        ProductModel p = productWith({}, {});
        // One blank row is put in so that a refused save which cleared or rebuilt the list would
        // show in its size.
        QList<myAPI::ProductChoice> rows{myAPI::ProductChoice{}};
        ChoiceGroupEditState dialog(QStringLiteral("Tea"), &rows, &p, QStringLiteral("0"), QStringLiteral("0"));
        // Level 1 is shown even for a product that has no levels yet; the later ones stay hidden.
        QVERIFY(dialog.levelShown(1));
        QVERIFY(!dialog.levelShown(2));
        dialog.setLevelName(1, QStringLiteral("Size"));
        dialog.setLevelList(1, QStringLiteral("S,,M"));
        const auto failure = dialog.validate();
        QVERIFY(failure);
        // The failure names the level and whether its list or its name is at fault; here the name
        // is filled in, so it is the list.
        QCOMPARE(failure->level, 1);
        QVERIFY(failure->list);
        QVERIFY(!dialog.save());
        QCOMPARE(rows.size(), 1);
        QVERIFY(p.choiceLevel1.isEmpty());
    }

    void levelsAddedAndRemoved()
    {
        ProductModel p = productWith(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("B"), QStringLiteral("2"),
                                     QStringLiteral("C"), QStringLiteral("3"));
        QList<myAPI::ProductChoice> rows;
        ChoiceGroupEditState dialog(QStringLiteral("X"), &rows, &p, QStringLiteral("0"), QStringLiteral("0"));
        QVERIFY(dialog.levelShown(2) && dialog.levelShown(3));
        // Takes level 1 out and moves the later ones up: A, B, C becomes B, C and an empty third
        // level, which is then hidden.
        dialog.doArrangeChoice(1);
        QCOMPARE(dialog.level(1).name, QStringLiteral("B"));
        QCOMPARE(dialog.level(2).name, QStringLiteral("C"));
        QVERIFY(dialog.level(3).name.isEmpty());
        QVERIFY(!dialog.levelShown(3));
        // With levels 1 and 2 filled in, adding brings the empty third level back into view.
        dialog.doAddNewChoiceGroup();
        QVERIFY(dialog.levelShown(3));

        // Add does nothing while level 1 is not filled in.
        ProductModel empty = productWith({}, {});
        ChoiceGroupEditState blank(QStringLiteral("Y"), &rows, &empty, QStringLiteral("0"), QStringLiteral("0"));
        blank.doAddNewChoiceGroup();
        QVERIFY(!blank.levelShown(2));
    }

    void itemIdsGrowPastThreeDigits()
    {
        QCOMPARE(myAPI::choiceRowId(QStringLiteral("57"), 0), QStringLiteral("57"));
        QCOMPARE(myAPI::choiceRowId(QStringLiteral("57"), 12), QStringLiteral("57-012"));
        // Three digits are a minimum width and not a limit: row 12 is padded to 012, and row 1000
        // is written in full.
        QCOMPARE(myAPI::choiceRowId(QStringLiteral("57"), 1000), QStringLiteral("57-1000"));
        // A product not yet saved has the id "-1", whose own minus sign simply stays in front of
        // the suffix.
        QCOMPARE(myAPI::choiceRowId(QStringLiteral("-1"), 1), QStringLiteral("-1-001"));
    }

    void decimalFilter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("number") << "12.50" << "12.50";
        QTest::newRow("second point") << "12.5." << "12.5";
        QTest::newRow("letter at end") << "12a" << "12";
        // The filter keeps the longest valid beginning of the text. A sign is no valid beginning,
        // so nothing is left, not even the 5 after it.
        QTest::newRow("sign") << "-5" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("point first") << ".5" << ".5";
    }
    void decimalFilter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(ChoiceItemEditState::decimalPrefix(typed), kept);
    }

    void rowDialogWritesTypedTextsAndCallsBack()
    {
        myAPI::ProductChoice row;
        row.choiceValue1 = QStringLiteral("S");
        row.choiceValue2 = QStringLiteral("Hot");
        row.price = QStringLiteral("50");
        // Starts at -1, which is not the position passed in, so a callback that never came would
        // be noticed.
        int gotPos = -1;
        myAPI::ProductChoice got;
        ChoiceItemEditState s(2, row, [&](int pos, const myAPI::ProductChoice &r) { gotPos = pos; got = r; });
        QCOMPARE(s.title(), QStringLiteral("S/Hot"));
        // An emptied price is passed on as empty and not turned into "0", and the bar code keeps
        // its trailing blank.
        s.price = QString();
        s.barCode = QStringLiteral("any text ");
        s.doSave();
        QCOMPARE(gotPos, 2);
        QCOMPARE(got.price, QString());
        QCOMPARE(got.barCode, QStringLiteral("any text "));
    }

    void tableAmounts_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << "1200" << "1,200.00";
        QTest::newRow("decimal") << "12.5" << "12.50";
        QTest::newRow("empty") << "" << "";
        // Text that is no number is shown as it stands, so a bad stored value stays visible in the
        // table.
        QTest::newRow("not a number") << "abc" << "abc";
    }
    void tableAmounts()
    {
        QFETCH(QString, value);
        QFETCH(QString, shown);
        QCOMPARE(ProductChoiceModel::amountText(value), shown);
    }
};

QTEST_MAIN(TestCatalogueChoices)
#include "tst_catalogue_choices.moc"
