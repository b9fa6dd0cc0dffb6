/*
 * Checks that CapitalAmount writes an amount in Chinese capital numerals as on a voucher and that
 * AmountOf parses text into an optional double. The cases show 整 closing amounts with no 分, runs
 * of zeros collapsing to one 零, 负 for negatives, and rounding to cents, so 2.999 gives 叁元整.
 */
#include "outside/tessel/view/CapitalAmount.h"

#include <gtest/gtest.h>

namespace tessel {
namespace {

TEST(CapitalAmountTest, AmountsReadAsOnAVoucher)
{
    struct Case {
        double amount;
        const char* capitals;
    };
    const Case cases[] = {
        { 123.45, "壹佰贰拾叁元肆角伍分" },
        { 100, "壹佰元整" },
        { 0, "零元整" },
        { 0.5, "伍角整" },
        { 0.05, "伍分" },
        { 10.05, "壹拾元零伍分" },
        { 10.5, "壹拾元伍角整" },
        { 1001, "壹仟零壹元整" },
        { 1010, "壹仟零壹拾元整" },
        { 100000, "壹拾万元整" },
        { 10001234, "壹仟万壹仟贰佰叁拾肆元整" },
        { 10000234, "壹仟万零贰佰叁拾肆元整" },
        { 100000001, "壹亿零壹元整" },
        { 123456789012.34, "壹仟贰佰叁拾肆亿伍仟陆佰柒拾捌万玖仟零壹拾贰元叁角肆分" },
        { -5.2, "负伍元贰角整" },
        { 2.999, "叁元整" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CapitalAmount(c.amount), c.capitals) << c.amount;
}

TEST(CapitalAmountTest, AmountsTooLargeOrNotNumbersGiveNothing)
{
    // Amounts from 1e12 upward and infinity give an empty string. AmountOf accepts thousands
    // separators and surrounding spaces but rejects trailing letters, empty text and "nan".
    EXPECT_EQ(CapitalAmount(1e12), "");
    EXPECT_EQ(CapitalAmount(1.0 / 0.0), "");
    EXPECT_EQ(AmountOf("1,234.5"), 1234.5);
    EXPECT_EQ(AmountOf(" -3 "), -3.0);
    EXPECT_FALSE(AmountOf("12abc").has_value());
    EXPECT_FALSE(AmountOf("").has_value());
    EXPECT_FALSE(AmountOf("nan").has_value());
}

} // namespace
} // namespace tessel
