/*
 * Checks a store that keeps single values and value lists in two maps: a second write replaces the
 * first, a slot never written reads as invalid or empty, and a write to one map leaves the other
 * alone.
 */
#include "CLabelTranslate.h"

#include <gtest/gtest.h>

TEST(LabelTranslate, SlotsAreReplacedAndTheTwoMapsAreIndependent)
{
    CLabelTranslate store;
    // Both enums get the number 2, so a map shared between them would show up.
    const auto slot = static_cast<emLabelVarID>(2);
    const auto listSlot = static_cast<emLabelVarListID>(2);

    EXPECT_FALSE(store.GetVarValue(slot).isValid());
    EXPECT_TRUE(store.GetVarListValue(listSlot).isEmpty());

    store.InSertMapIdAndVar(slot, 7);
    store.InSertMapIdAndVar(slot, QStringLiteral("disk2"));
    EXPECT_EQ(store.GetVarValue(slot).toString(), QStringLiteral("disk2"));
    EXPECT_TRUE(store.GetVarListValue(listSlot).isEmpty());

    store.InSertMapIdAndVarList(listSlot, {1, 2});
    store.InSertMapIdAndVarList(listSlot, {QStringLiteral("a")});
    EXPECT_EQ(store.GetVarListValue(listSlot), QList<QVariant>{QStringLiteral("a")});
    EXPECT_EQ(store.GetVarValue(slot).toString(), QStringLiteral("disk2"));
    EXPECT_FALSE(store.GetVarValue(static_cast<emLabelVarID>(3)).isValid());
}
