// The usual conversion of numeric text, fed any bytes as text: it gives a number or throws Type
// mismatch or Overflow, the two widths agree wherever the 16-bit one can
// hold the value, decimal text (a fraction, an exponent) converts to the
// value a model of its own works out, any other text but an & literal is a
// Type mismatch, and every number converts back from its own decimal text.

#include "FuzzCheck.h"
#include "core/NumericText.h"
#include "core/RuntimeError.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace korimbo {

namespace {

constexpr int Overflow = 6;
constexpr int TypeMismatch = 13;

struct Outcome {
    std::optional<std::int64_t> value;
    int error = 0;
};

template <class Convert>
Outcome convert(Convert conversion, std::string_view text)
{
    try {
        return { conversion(text), 0 };
    } catch (const core::RuntimeError& error) {
        Require(error.number() == Overflow || error.number() == TypeMismatch, "only Overflow or Type mismatch");
        return { std::nullopt, error.number() };
    }
}

bool fitsSixteenBits(std::int64_t value)
{
    return value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max();
}

std::string withoutBlanks(std::string_view text)
{
    std::string body(text);
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!body.empty() && blank(body.front()))
        body.erase(body.begin());
    while (!body.empty() && blank(body.back()))
        body.pop_back();
    return body;
}

// Decimal text as the model reads it: digits (no leading or trailing zeros)
// times ten to the power `scale`.
struct Decimal {
    bool negative = false;
    std::string digits;
    std::int64_t scale = 0;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isExponentLetter(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

// Larger than the digits of any input libFuzzer makes: an exponent this
// large decides the outcome alone, overflow or zero.
constexpr std::int64_t ExponentCap = 1'000'000'000'000'000;
constexpr std::size_t ExponentCapDigits = 15;

// An optional sign, digits with at most one point and at least one digit,
// then optionally E or D, an optional sign and digits; nothing else.
std::optional<Decimal> decimalText(const std::string& body)
{
    Decimal number;
    std::size_t at = 0;
    if (at < body.size() && (body[at] == '+' || body[at] == '-'))
        number.negative = body[at++] == '-';
    std::string mantissa;
    std::int64_t fractionDigits = 0;
    bool point = false;
    for (; at < body.size() && (isDigit(body[at]) || (body[at] == '.' && !point)); ++at) {
        if (body[at] == '.') {
            point = true;
            continue;
        }
        mantissa += body[at];
        fractionDigits += point ? 1 : 0;
    }
    if (mantissa.empty())
        return std::nullopt;

    std::int64_t exponent = 0;
    if (at < body.size() && isExponentLetter(body[at])) {
        ++at;
        bool negativeExponent = false;
        if (at < body.size() && (body[at] == '+' || body[at] == '-'))
            negativeExponent = body[at++] == '-';
        const std::size_t first = at;
        while (at < body.size() && isDigit(body[at]))
            ++at;
        if (at == first)
            return std::nullopt;
        std::string_view digits(body.data() + first, at - first);
        digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
        if (digits.size() > ExponentCapDigits)
            exponent = ExponentCap;
        else if (!digits.empty())
            std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
        exponent = negativeExponent ? -exponent : exponent;
    }
    if (at != body.size())
        return std::nullopt;

    const std::size_t lastNonZero = mantissa.find_last_not_of('0');
    if (lastNonZero == std::string::npos)
        return number;
    number.scale = exponent - fractionDigits + static_cast<std::int64_t>(mantissa.size() - lastNonZero - 1);
    number.digits = mantissa.substr(0, lastNonZero + 1);
    number.digits.erase(0, number.digits.find_first_not_of('0'));
    return number;
}

// The value rounded half to even, or nothing when it is past 32 bits: the
// whole part read as a number, the fraction compared with "5" as text.
std::optional<std::int64_t> expectedValue(const Decimal& number)
{
    constexpr std::int64_t WidestDigits = 10;
    const auto size = static_cast<std::int64_t>(number.digits.size());
    std::int64_t whole = 0;
    if (number.scale >= 0) {
        if (size + number.scale > WidestDigits)
            return std::nullopt;
        std::from_chars(number.digits.data(), number.digits.data() + size, whole);
        for (std::int64_t i = 0; i < number.scale; ++i)
            whole *= 10;
    } else if (-number.scale <= size) {
        const std::int64_t wholeDigits = size + number.scale;
        if (wholeDigits > WidestDigits)
            return std::nullopt;
        std::from_chars(number.digits.data(), number.digits.data() + wholeDigits, whole);
        const std::string_view fraction(number.digits.data() + wholeDigits, size - wholeDigits);
        if (fraction > "5" || (fraction == "5" && whole % 2 == 1))
            ++whole;
    }
    const std::int64_t value = number.negative ? -whole : whole;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return value;
}

void check(std::string_view text)
{
    const Outcome sixteen = convert(core::CInt, text);
    const Outcome thirtyTwo = convert(core::CLng, text);

    Require((sixteen.error == TypeMismatch) == (thirtyTwo.error == TypeMismatch), "text is a number at either width or neither");
    if (thirtyTwo.value && fitsSixteenBits(*thirtyTwo.value))
        Require(sixteen.value == thirtyTwo.value, "the widths agree on values both can hold");
    if (thirtyTwo.value && !fitsSixteenBits(*thirtyTwo.value))
        Require(sixteen.error == Overflow, "a value past 16 bits overflows the 16-bit conversion");
    if (sixteen.value)
        Require(thirtyTwo.value == sixteen.value, "a 16-bit value is the same at 32 bits");

    const std::string body = withoutBlanks(text);
    if (const auto number = decimalText(body)) {
        const auto expected = expectedValue(*number);
        Require(expected ? thirtyTwo.value == expected : thirtyTwo.error == Overflow,
            "decimal text converts to its exact value rounded half to even");
    } else if (body.size() < 2 || body[0] != '&') {
        Require(thirtyTwo.error == TypeMismatch, "text that is no number is a Type mismatch");
    }
    if (thirtyTwo.value)
        Require(core::CLng(std::to_string(*thirtyTwo.value)) == *thirtyTwo.value, "a number reads back from its text");
}

}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace korimbo;
    check(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
