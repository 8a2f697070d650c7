/*
 * Table-driven checks of the text-to-integer conversions core::CInt and core::CLng. Each row gives
 * an input string and either the integer expected or the runtime error number expected. The check
 * helper calls the conversion and compares the outcome with the row, whether the call returns or
 * throws core::RuntimeError. A row that expects a value therefore fails if the call throws, and
 * the other way round. The rows cover blanks, signs, halves rounded to the even neighbour, &H and
 * &O prefixes, exponents written with e or d, and the limits of each width.
 */
#include "core/NumericText.h"
#include "core/RuntimeError.h"

#include <gtest/gtest.h>

#include <optional>

namespace korimbo {

namespace {

// One table row. A present value means the conversion must succeed with it. An empty value means
// it must throw with the number in error, which stays 0 on success rows and is not read there.
struct Row {
    const char* name;
    const char* text;
    std::optional<int> value; // nothing: the error number below
    int error = 0;
};

// These are the numbers RuntimeError::number() reports for text that is not a number and for a
// result outside the target range. The tables use these names instead of bare literals.
constexpr int TypeMismatch = 13;
constexpr int Overflow = 6;

// Convert is any callable that takes the row's text and returns int. SCOPED_TRACE tags every
// failure with the row name, so one loop over many rows still points at the failing case.
template <class Convert>
void check(const Row& row, Convert convert)
{
    SCOPED_TRACE(row.name);
    try {
        const int value = convert(row.text);
        // ASSERT_TRUE returns from check when a value came out where an error was expected. The
        // dereference below therefore runs only on success rows.
        ASSERT_TRUE(row.value) << "converted to " << value;
        EXPECT_EQ(*row.value, value);
    } catch (const core::RuntimeError& error) {
        // This is reached only through a thrown RuntimeError. Any other exception type escapes
        // check and fails the whole test rather than one row.
        ASSERT_FALSE(row.value) << "failed with " << error.number();
        EXPECT_EQ(row.error, error.number());
    }
}

TEST(NumericText, SixteenBitConversion)
{
    // Halves round to the even neighbour: 2.5 gives 2, 1.5 gives 2 and -0.5 gives 0, while
    // anything above half rounds away. 32767.5 rounds to 32768 and overflows, as does 327675e-1.
    // Exponents move the point before rounding, so 2500001e-6 is 2.500001 and gives 3. Up to four
    // hex digits are read as a 16-bit pattern, so &HFFFF is -1. After &H an E is a hex digit, so
    // &H1E1 is 256 + 224 + 1 = 481. Trailing letters, inner blanks and a second point fail whole,
    // never as a partial number.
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
        { "exponent", "1e1", 10 },
        { "exponent with a capital and a sign", "1E+1", 10 },
        { "exponent letter D", "1d1", 10 },
        { "exponent letter capital D", "1D2", 100 },
        { "exponent on a fraction", "1.5e1", 15 },
        { "exponent after a trailing point", "3.e1", 30 },
        { "exponent on a negative number", "-2e3", -2000 },
        { "negative exponent below half", "2.5e-1", 0 },
        { "negative exponent, half rounds to even, up", "15e-1", 2 },
        { "negative exponent, half rounds to even, down", "25e-1", 2 },
        { "negative exponent just above half", "2500001e-6", 3 },
        { "negative exponent past the digits", "5e-1", 0 },
        { "negative exponent far past the digits", "6e-3", 0 },
        { "zero exponent", "7e0", 7 },
        { "leading zeros in the exponent", "1e0002", 100 },
        { "exponent with blanks around", " 1e2\t", 100 },
        { "exponent to the largest", "32767e0", 32767 },
        { "exponent past the largest", "1e5", std::nullopt, Overflow },
        { "exponent rounding past the largest", "327675e-1", std::nullopt, Overflow },
        { "huge exponent", "1e999999999", std::nullopt, Overflow },
        { "exponent past 64 bits", "1e99999999999999999999999", std::nullopt, Overflow },
        { "huge exponent on zero", "0e999999", 0 },
        { "huge exponent on zeros with a fraction", "000.000e99999999999999999999", 0 },
        { "huge negative exponent", "9e-999999999", 0 },
        { "leading zeros shifted away", "0.0001e4", 1 },
        { "exponent without digits", "1e", std::nullopt, TypeMismatch },
        { "exponent without a number", "e1", std::nullopt, TypeMismatch },
        { "exponent with a sign alone", "1e+", std::nullopt, TypeMismatch },
        { "exponent after a point alone", ".e1", std::nullopt, TypeMismatch },
        { "exponent after a sign alone", "-e1", std::nullopt, TypeMismatch },
        { "fraction in the exponent", "1e1.5", std::nullopt, TypeMismatch },
        { "two exponents", "1e1e1", std::nullopt, TypeMismatch },
        { "two exponent signs", "1e+-1", std::nullopt, TypeMismatch },
        { "blank before the exponent", "1 e1", std::nullopt, TypeMismatch },
        { "blank inside the exponent", "1e 1", std::nullopt, TypeMismatch },
        { "exponent on a hex literal is a hex digit", "&H1E1", 481 },
        { "letters after many digits", "99999999999999999999999x", std::nullopt, TypeMismatch },
    };
    // Passing core::CInt as the callable makes check call it once per row with that row's text.
    for (const Row& row : rows)
        check(row, core::CInt);
}

TEST(NumericText, ThirtyTwoBitConversion)
{
    // In the 32-bit conversion &HFFFF is still read as a 16-bit pattern and gives -1, &H1FFFF
    // widens to 131071, eight hex digits form a 32-bit pattern and nine overflow. 21474836475e-1
    // is 2147483647.5, whose even neighbour 2147483648 is one past the largest value. The smallest
    // value is written as -2147483647 - 1 because the literal 2147483648 does not fit in int.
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
        { "exponent past 16 bits", "1e5", 100000 },
        { "exponent to the largest", "2147483647e0", 2147483647 },
        { "exponent moving the point left", "21474836470e-1", 2147483647 },
        { "exponent past the largest", "1e10", std::nullopt, Overflow },
        { "exponent half to even past the largest", "21474836475e-1", std::nullopt, Overflow },
        { "huge exponent", "1e999999999", std::nullopt, Overflow },
        { "huge negative exponent", "-1e-999999999", 0 },
    };
    for (const Row& row : rows)
        check(row, core::CLng);
}

}

}
