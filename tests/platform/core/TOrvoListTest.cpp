/*
 * Tests that TOrvoList owns its items: New creates them, Delete, SetItem, Clear and the list's own
 * destruction free them, as the counter Item::Live shows, and a pointer handed out stays valid
 * while the list grows. Index errors raise EListError with the index in the message and leave the
 * count unchanged. The Variant helpers are checked apart: an invalid QVariant is both empty and
 * null, a typed null only null, and integers, doubles, 64-bit values and Currency count as numeric
 * while text does not.
 */
#include "platform/core/Exceptions.h"
#include "platform/core/TOrvoList.h"
#include "platform/core/Variant.h"

#include <QString>
#include <gtest/gtest.h>

namespace {
struct Item {
    QString Code;
    // Counts Items built minus destroyed across all tests, so each test must leave it at 0 for the
    // next counts to hold.
    static inline int Live = 0;
    Item() { ++Live; }
    ~Item() { --Live; }
};
} // namespace

TEST(TOrvoList, OwnsItemsAndKeepsAddressesStable)
{
    {
        TOrvoList<Item> list;
        Item* first = list.New();
        first->Code = "a";
        for (int i = 0; i < 100; ++i) list.New()->Code = QString::number(i);
        EXPECT_EQ(first, &list.Items(0));
        EXPECT_EQ(list.Count(), 101);
        EXPECT_EQ(list.Last().Code, "99");
        list.Delete(0);
        EXPECT_EQ(list[0].Code, "0");
        EXPECT_EQ(Item::Live, 100);
        // The new item adds one and the replaced one is freed, so the count stays 100.
        list.SetItem(0, std::make_unique<Item>());
        EXPECT_EQ(Item::Live, 100);
        QString joined;
        for (Item& it : list) joined += it.Code;
        // Item 0 now has an empty code and is followed by "1", "2", so the joined text begins
        // "12".
        EXPECT_TRUE(joined.startsWith("12"));
        list.Clear();
        EXPECT_EQ(Item::Live, 0);
        list.New();
    }
    EXPECT_EQ(Item::Live, 0);
}

TEST(TOrvoList, IndexErrorsRaiseListError)
{
    TOrvoList<Item> list;
    try {
        list.Last();
        FAIL() << "no exception";
    } catch (const EListError& e) {
        // On an empty list the reported index is -1, one below the count of 0.
        EXPECT_EQ(e.Message(), "List index out of bounds (-1)");
    }
    list.New();
    EXPECT_THROW(list.Items(1), EListError);
    EXPECT_THROW(list[-1], EListError);
    EXPECT_THROW(list.Delete(3), EListError);
    EXPECT_EQ(list.Count(), 1);
}

TEST(Variant, TellsNullEmptyNumberAndTextApartByType)
{
    EXPECT_TRUE(VarIsEmpty(QVariant()));
    EXPECT_TRUE(VarIsNull(QVariant()));
    EXPECT_TRUE(VarIsNull(QVariant(QMetaType::fromType<double>())));
    EXPECT_FALSE(VarIsEmpty(QVariant(QMetaType::fromType<double>())));
    EXPECT_FALSE(VarIsNull(QVariant(0)));
    EXPECT_TRUE(VarIsNumeric(QVariant(12)));
    EXPECT_TRUE(VarIsNumeric(QVariant(1.5)));
    EXPECT_TRUE(VarIsNumeric(QVariant(qlonglong(7))));
    EXPECT_TRUE(VarIsNumeric(QVariant::fromValue(Currency(3))));
    EXPECT_FALSE(VarIsNumeric(QVariant(QString("12"))));
    EXPECT_FALSE(VarIsNumeric(QVariant()));
    EXPECT_EQ(VarToLongDouble(QVariant(2.5)), 2.5L);
    EXPECT_EQ(VarToLongDouble(QVariant::fromValue(Currency::FromString("0.1234"))), Currency::FromString("0.1234").ToLongDouble());
    // One more than 2^53, which a double cannot hold exactly.
    EXPECT_EQ(VarToLongDouble(QVariant(qlonglong(9007199254740993LL))), 9007199254740993.0L);
    EXPECT_THROW(VarToLongDouble(QVariant(QString("12"))), EConvertError);
}
