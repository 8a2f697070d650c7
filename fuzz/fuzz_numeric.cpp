// The usual conversion of numeric text, fed any text (as UTF-8 and, for an
// even number of bytes, as UTF-16 too): it gives a number or throws Type
// mismatch or Overflow, the two widths agree wherever the 16-bit one can
// hold the value, plain decimal integers convert exactly, and every number
// converts back from its own decimal text.

#include "FuzzCheck.h"
#include "SSaver1/NumericText.h"
#include "platform/RuntimeError.h"

#include <QString>

#include <charconv>
#include <cstring>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

constexpr int Overflow = 6;
constexpr int TypeMismatch = 13;

struct Outcome {
    std::optional<std::int64_t> value;
    int error = 0;
};

template <class Convert>
Outcome convert(Convert conversion, const QString& text)
{
    try {
        return { conversion(text), 0 };
    } catch (const platform::RuntimeError& error) {
        Require(error.number() == Overflow || error.number() == TypeMismatch, "only Overflow or Type mismatch");
        return { std::nullopt, error.number() };
    }
}

bool fitsSixteenBits(std::int64_t value)
{
    return value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max();
}

// A sign and decimal digits between blanks and tabs: a case that
// std::from_chars answers on its own.
std::optional<std::string> plainInteger(const QString& text)
{
    std::string body = text.toStdString();
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!body.empty() && blank(body.front()))
        body.erase(body.begin());
    while (!body.empty() && blank(body.back()))
        body.pop_back();
    std::size_t digits = !body.empty() && (body[0] == '+' || body[0] == '-') ? 1 : 0;
    if (digits == body.size())
        return std::nullopt;
    for (std::size_t i = digits; i < body.size(); ++i)
        if (body[i] < '0' || body[i] > '9')
            return std::nullopt;
    if (body[0] == '+')
        body.erase(body.begin());
    return body;
}

void check(const QString& text)
{
    const Outcome sixteen = convert(SSaver1::CInt, text);
    const Outcome thirtyTwo = convert(SSaver1::CLng, text);

    Require((sixteen.error == TypeMismatch) == (thirtyTwo.error == TypeMismatch), "text is a number at either width or neither");
    if (thirtyTwo.value && fitsSixteenBits(*thirtyTwo.value))
        Require(sixteen.value == thirtyTwo.value, "the widths agree on values both can hold");
    if (thirtyTwo.value && !fitsSixteenBits(*thirtyTwo.value))
        Require(sixteen.error == Overflow, "a value past 16 bits overflows the 16-bit conversion");
    if (sixteen.value)
        Require(thirtyTwo.value == sixteen.value, "a 16-bit value is the same at 32 bits");

    if (const auto digits = plainInteger(text)) {
        std::int64_t expected = 0;
        const auto [end, fault] = std::from_chars(digits->data(), digits->data() + digits->size(), expected);
        const bool fits = fault == std::errc() && expected >= std::numeric_limits<std::int32_t>::min()
            && expected <= std::numeric_limits<std::int32_t>::max();
        Require(fits ? thirtyTwo.value == expected : thirtyTwo.error == Overflow, "a decimal integer converts exactly");
    }
    if (thirtyTwo.value)
        Require(SSaver1::CLng(QString::number(*thirtyTwo.value)) == *thirtyTwo.value, "a number reads back from its text");
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    check(QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (size % 2 == 0) {
        // Copied, since the input bytes need not be aligned for 16-bit units.
        std::u16string units(size / 2, u'\0');
        std::memcpy(units.data(), data, size);
        check(QString::fromStdU16String(units));
    }
    return 0;
}
