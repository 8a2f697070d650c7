/*
 * Checks the program's 16-bit and 32-bit text-to-number conversions with one table each. A row
 * either expects a value or, when value is empty, the RuntimeError number the conversion must
 * throw. That is Overflow for numbers out of range and TypeMismatch for text that is no number.
 * The rows cover blanks around the number, signs, fractions rounded half to even, &H and &O
 * prefixes, and the limits of each width.
 */
#include "SSaver1/NumericText.h"
#include "platform/RuntimeError.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct Row {
    const char* name;
    const char* text;
    std::optional<int> value; // nothing: the error number below
    int error = 0;
};

constexpr int TypeMismatch = 13;
constexpr int Overflow = 6;

// Fails the row if the conversion throws where a value was expected, or returns where an error was
// expected; otherwise it compares the value or the error number.
template <class Convert>
void check(const Row& row, Convert convert)
{
    SCOPED_TRACE(row.name);
    try {
        const int value = convert(QString::fromUtf8(row.text));
        ASSERT_TRUE(row.value) << "converted to " << value;
        EXPECT_EQ(*row.value, value);
    } catch (const platform::RuntimeError& error) {
        ASSERT_FALSE(row.value) << "failed with " << error.number();
        EXPECT_EQ(row.error, error.number());
    }
}

TEST(NumericText, SixteenBitConversion)
{
    // Rounding goes to the nearest even number: 2.5 gives 2 and 1.5 gives 2. 32767.5 rounds to
    // 32768 and so overflows instead.
    const Row rows[] = {
        { "plain", "1", 1 },
        { "blanks around", "  42  ", 42 },
        { "tab around", "\t7\t", 7 },
        { "negative", "-32768", -32768 },
        { "explicit plus", "+5", 5 },
        { "leading zeros", "0000012", 12 },
        { "half rounds to even, down", "2.5", 2 },
        { "half rounds to even, up", "1.5", 2 },
        { "negative half to even", "-0.5", 0 },
        { "just above half", "2.5000001", 3 },
        { "below half", "2.4999", 2 },
        { "fraction only", ".7", 1 },
        { "trailing point", "3.", 3 },
        { "hex", "&H10", 16 },
        { "hex lower case", "&hff", 255 },
        { "four hex digits are a 16-bit pattern", "&HFFFF", -1 },
        { "octal", "&O17", 15 },
        { "largest", "32767", 32767 },
        { "one past largest", "32768", std::nullopt, Overflow },
        { "one past smallest", "-32769", std::nullopt, Overflow },
        { "rounding past largest", "32767.5", std::nullopt, Overflow },
        { "five hex digits are 32-bit", "&H10000", std::nullopt, Overflow },
        { "huge", "99999999999999999999999", std::nullopt, Overflow },
        { "empty", "", std::nullopt, TypeMismatch },
        { "blanks only", "   ", std::nullopt, TypeMismatch },
        { "letters", "abc", std::nullopt, TypeMismatch },
        { "not found", "Not Found", std::nullopt, TypeMismatch },
        { "digits then letters", "12abc", std::nullopt, TypeMismatch },
        { "sign alone", "-", std::nullopt, TypeMismatch },
        { "point alone", ".", std::nullopt, TypeMismatch },
        { "two points", "1.2.3", std::nullopt, TypeMismatch },
        { "inner blank", "1 2", std::nullopt, TypeMismatch },
        { "hex without digits", "&H", std::nullopt, TypeMismatch },
        { "bad hex digit", "&HG", std::nullopt, TypeMismatch },
        { "octal 8", "&O8", std::nullopt, TypeMismatch },
        { "unknown prefix", "&X1", std::nullopt, TypeMismatch },
        { "non-ASCII digit", "\xd9\xa3", std::nullopt, TypeMismatch },
        { "exponent is not taken", "1e2", std::nullopt, TypeMismatch },
    };
    for (const Row& row : rows)
        check(row, SSaver1::CInt);
}

TEST(NumericText, ThirtyTwoBitConversion)
{
    // Hex text of up to four digits is read as a 16-bit pattern even here, so &HFFFF is -1, not
    // 65535. Five to eight digits are 32-bit, so &H1FFFF is 131071, while the 16-bit conversion
    // overflows on &H10000. The smallest is written -2147483647 - 1 because 2147483648 alone
    // doesn't fit in int.
    const Row rows[] = {
        { "window id", "1234", 1234 },
        { "largest", "2147483647", 2147483647 },
        { "smallest", "-2147483648", -2147483647 - 1 },
        { "one past largest", "2147483648", std::nullopt, Overflow },
        { "eight hex digits are a 32-bit pattern", "&HFFFFFFFF", -1 },
        { "four hex digits stay 16-bit", "&HFFFF", -1 },
        { "five hex digits", "&H1FFFF", 131071 },
        { "nine hex digits", "&H100000000", std::nullopt, Overflow },
        { "blanks around a handle", "  1234 ", 1234 },
        { "not a number", "abc", std::nullopt, TypeMismatch },
    };
    for (const Row& row : rows)
        check(row, SSaver1::CLng);
}

}
