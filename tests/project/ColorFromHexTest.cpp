/*
 * Checks how colorFromHex turns a prefixed hexadecimal number into a colour, and which texts it
 * refuses. One parameterized test runs over a table in which an empty colour means refusal, and a
 * separate test covers the opacity argument.
 */
#include "project/ColorFromHex.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct Rgb
{
    int red;
    int green;
    int blue;
};

struct HexCase
{
    const char *name;
    QString hex;
    std::optional<Rgb> colour;
};

// GoogleTest finds this by argument type and prints the case name in place of the raw bytes of the
// struct.
void PrintTo(const HexCase &value, std::ostream *stream)
{
    *stream << value.name;
}

class ColorFromHexTest : public testing::TestWithParam<HexCase>
{
};

} // namespace

TEST_P(ColorFromHexTest, readsTheLowThreeBytes)
{
    const HexCase &c = GetParam();
    const std::optional<QColor> colour = colorFromHex(c.hex, 1.0f);
    // Past this check both optionals agree, so the early return also protects the reads of
    // c.colour below.
    ASSERT_EQ(colour.has_value(), c.colour.has_value());
    if (!colour)
        return;
    // The expected value is narrowed to float like the component itself; an unrounded double would
    // differ by more than EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(colour->redF(), float(c.colour->red / 255.0));
    EXPECT_DOUBLE_EQ(colour->greenF(), float(c.colour->green / 255.0));
    EXPECT_DOUBLE_EQ(colour->blueF(), float(c.colour->blue / 255.0));
    EXPECT_DOUBLE_EQ(colour->alphaF(), 1.0);
}

// The limit is on the value, not on the digit count: 22 digits with leading zeros pass, 16 digits
// of F do not.
INSTANTIATE_TEST_SUITE_P(
    Texts, ColorFromHexTest,
    testing::Values(HexCase{"hashPrefix", "#b01d87", Rgb{176, 29, 135}},
                    HexCase{"zeroXPrefix", "0xb01d87", Rgb{176, 29, 135}},
                    HexCase{"upperCaseDigits", "#B01D87", Rgb{176, 29, 135}},
                    // No short form: fff is the number FFF.
                    HexCase{"threeDigits", "#fff", Rgb{0, 15, 255}},
                    // The first of four bytes is dropped.
                    HexCase{"eightDigits", "#AABBCCDD", Rgb{0xBB, 0xCC, 0xDD}},
                    HexCase{"largestNumber", "#7FFFFFFFFFFFFFFF", Rgb{255, 255, 255}},
                    HexCase{"leadingZeros", "#00000000000000000000ff", Rgb{0, 0, 255}},
                    HexCase{"beyondSigned64Bits", "#FFFFFFFFFFFFFFFF", std::nullopt},
                    HexCase{"noPrefix", "b01d87", std::nullopt}, HexCase{"loneHash", "#", std::nullopt},
                    HexCase{"loneZeroX", "0x", std::nullopt}, HexCase{"upperCaseX", "0Xb01d87", std::nullopt},
                    HexCase{"notADigit", "#g01d87", std::nullopt}, HexCase{"sign", "#-1", std::nullopt},
                    HexCase{"blank", "# fff", std::nullopt}, HexCase{"empty", "", std::nullopt}),
    [](const testing::TestParamInfo<HexCase> &info) { return std::string(info.param.name); });

TEST(ColorFromHexAlphaTest, theOpacityIsTheGivenAlpha)
{
    const auto colour = colorFromHex("#000000", 0.25f);
    ASSERT_TRUE(colour);
    // 0.25 * 65535 is 16383.75, not a whole step, so an exact comparison would fail.
    EXPECT_NEAR(colour->alphaF(), 0.25, 1.0 / 65535); // QColor keeps 16 bits a component
}
