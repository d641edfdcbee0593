#pragma once
// The logic of the choice levels dialog: up to three levels (a name and a
// comma-separated list of values), their checks, and the rebuild of a
// product's choice rows from every combination of one value per level.

#include "client/SaleReplyRecords.h"
#include "records/ProductModel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class ChoiceGroupEditState : public QObject
{
    Q_OBJECT
public:
    // `product` and `rows` belong to the product editor and are changed in
    // place by save() only.
    ChoiceGroupEditState(QString productName, QList<myAPI::ProductChoice> *rows, ProductModel *product,
                         QString price, QString cost, QObject *parent = nullptr);

    struct Level {
        QString name;
        QString list;
    };

    const QString &productName() const { return m_productName; }
    Level level(int n) const { return m_levels.at(n - 1); }          // n = 1..3
    void setLevelName(int n, const QString &text) { m_levels[n - 1].name = text; }
    void setLevelList(int n, const QString &text) { m_levels[n - 1].list = text; }
    bool levelShown(int n) const;                                    // card n on screen

    bool isComplete(int n) const;
    // Shows the levels that are complete (level 2 and 3 independently).
    void doChoiceActive();
    // The Add button: shows the next card once level 1 is filled in.
    void doAddNewChoiceGroup();
    // Removes level n, moving the levels below it up.
    void doArrangeChoice(int n);

    // The first field that fails, in check order: (level, isList, message).
    struct Failure {
        int level = 1;
        bool list = false;
        QString message;
    };
    std::optional<Failure> validate() const;
    // Validates; on success writes the levels into the product, rebuilds the rows and answers true.
    bool save();

    // The checks of one field: "" when accepted, else the translated message.
    static QString validateName(const QString &text);
    static QString validateList(const QString &text);
    // The trimmed, non-empty values of a list, in order.
    static QStringList values(const QString &list);
    // Every combination of one value per level (list 1 outermost).
    static QList<std::array<QString, 3>> generateValidCombinations(const QString &list1, const QString &list2,
                                                                  const QString &list3);
    // The new rows for `product`'s current levels, reusing the old rows whose
    // values still form a combination.
    static QList<myAPI::ProductChoice> rebuildChoiceList(const ProductModel &product, const QList<myAPI::ProductChoice> &oldRows,
                                                  const QString &price, const QString &cost);

signals:
    void levelsChanged();

private:
    QString m_productName;
    QList<myAPI::ProductChoice> *m_rows;
    ProductModel *m_product;
    QString m_price;
    QString m_cost;
    std::array<Level, 3> m_levels;
    bool m_show2 = false;
    bool m_show3 = false;
};
