#pragma once
// The three choice values and six options (name and charge) that an order,
// bill or receipt line carries, and the fragments of a field table that read
// them. The lines' records derive from it, so each names these fields once.
#include "records/JsonRecord.h"

#include <initializer_list>

struct ChoiceOptionValues {
    QString choiceValue1;
    QString choiceValue2;
    QString choiceValue3;
    QString optionName1;
    QString optionValue1;
    QString optionName2;
    QString optionValue2;
    QString optionName3;
    QString optionValue3;
    QString optionName4;
    QString optionValue4;
    QString optionName5;
    QString optionValue5;
    QString optionName6;
    QString optionValue6;

    bool operator==(const ChoiceOptionValues &) const = default;
};

namespace records {

namespace detail {
template<class R>
using MakeField = Field<R> (*)(QString R::*, const char *);
} // namespace detail

// "ChoiceValue1" .. "ChoiceValue3", each made by `make` (strict by default).
template<class R, class Make = detail::MakeField<R>>
FieldTable<R> choiceFields(Make make = &strict<R>)
{
    using B = ChoiceOptionValues;
    return {make(&B::choiceValue1, "ChoiceValue1"), make(&B::choiceValue2, "ChoiceValue2"),
            make(&B::choiceValue3, "ChoiceValue3")};
}

// "OptionName1" .. "OptionName6".
template<class R, class Make = detail::MakeField<R>>
FieldTable<R> optionNameFields(Make make = &strict<R>)
{
    using B = ChoiceOptionValues;
    return {make(&B::optionName1, "OptionName1"), make(&B::optionName2, "OptionName2"),
            make(&B::optionName3, "OptionName3"), make(&B::optionName4, "OptionName4"),
            make(&B::optionName5, "OptionName5"), make(&B::optionName6, "OptionName6")};
}

// "OptionValue1" .. "OptionValue6".
template<class R, class Make = detail::MakeField<R>>
FieldTable<R> optionValueFields(Make make = &strict<R>)
{
    using B = ChoiceOptionValues;
    return {make(&B::optionValue1, "OptionValue1"), make(&B::optionValue2, "OptionValue2"),
            make(&B::optionValue3, "OptionValue3"), make(&B::optionValue4, "OptionValue4"),
            make(&B::optionValue5, "OptionValue5"), make(&B::optionValue6, "OptionValue6")};
}

// "OptionName1", "OptionValue1", ... "OptionValue6", in pairs, strict.
template<class R>
FieldTable<R> optionPairFields()
{
    const FieldTable<R> names = optionNameFields<R>();
    const FieldTable<R> values = optionValueFields<R>();
    FieldTable<R> out;
    for (size_t i = 0; i < names.size(); ++i) {
        out.push_back(names[i]);
        out.push_back(values[i]);
    }
    return out;
}

// One table from pieces, in order.
template<class R>
FieldTable<R> joinFields(std::initializer_list<FieldTable<R>> parts)
{
    FieldTable<R> out;
    for (const FieldTable<R> &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

} // namespace records
