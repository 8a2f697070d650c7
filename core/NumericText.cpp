#include "core/NumericText.h"

#include "core/RuntimeError.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace korimbo::core {

namespace {

constexpr int HexDigitsOfAShortLiteral = 4;
constexpr int OctalDigitsOfAShortLiteral = 6;
constexpr std::int64_t ShortLiteralLimit = 0xFFFF;
constexpr std::int64_t LongLiteralLimit = 0xFFFFFFFF;
// More digits than any 32-bit value needs, so the accumulator cannot overflow.
constexpr int MaxSignificantDigits = 12;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmedBlanks(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

int digitValue(char c, int radix)
{
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < radix ? value : -1;
}

// &H and &O literals of up to four hex or six octal digits (and at most
// 0xFFFF) are 16-bit patterns, longer ones 32-bit patterns: "&HFFFF" is -1.
std::int64_t radixLiteral(std::string_view digits, int radix)
{
    if (digits.empty())
        throw RuntimeError::TypeMismatch();
    std::int64_t value = 0;
    int significant = 0;
    for (char c : digits) {
        int d = digitValue(c, radix);
        if (d < 0)
            throw RuntimeError::TypeMismatch();
        if (value != 0 || d != 0)
            ++significant;
        if (significant > MaxSignificantDigits)
            throw RuntimeError::Overflow();
        value = value * radix + d;
    }
    if (value > LongLiteralLimit)
        throw RuntimeError::Overflow();
    std::size_t shortDigits = radix == 16 ? HexDigitsOfAShortLiteral : OctalDigitsOfAShortLiteral;
    if (digits.size() <= shortDigits && value <= ShortLiteralLimit)
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// E, or D as a double-precision exponent was once written.
bool isExponentLetter(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

// The power of ten after the exponent letter: an optional sign and decimal
// digits. Its size is held to `bound`.
std::int64_t exponent(std::string_view text, std::int64_t bound)
{
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        throw RuntimeError::TypeMismatch();
    std::int64_t value = 0;
    for (char c : text) {
        int d = digitValue(c, 10);
        if (d < 0)
            throw RuntimeError::TypeMismatch();
        value = std::min(value * 10 + d, bound);
    }
    return negative ? -value : value;
}

std::int64_t decimal(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    std::size_t letter = 0;
    while (letter < text.size() && !isExponentLetter(text[letter]))
        ++letter;
    const std::string_view mantissa = text.substr(0, letter);
    const std::size_t point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
    if (whole.empty() && fraction.empty())
        throw RuntimeError::TypeMismatch();
    for (std::string_view part : { whole, fraction })
        for (char c : part)
            if (digitValue(c, 10) < 0)
                throw RuntimeError::TypeMismatch();

    // The digits of whole and fraction as one run, zeros beyond either end;
    // the exponent moves the decimal point to after the first `pointAfter`
    // of them. An exponent larger than the run and the widest value's
    // digits together changes nothing more (the value overflows, or rounds
    // to 0), so it is held there and no loop runs longer than the text.
    const auto count = static_cast<std::int64_t>(whole.size() + fraction.size());
    const auto wholeCount = static_cast<std::int64_t>(whole.size());
    const auto digitAt = [&](std::int64_t i) {
        if (i < 0 || i >= count)
            return 0;
        return digitValue(i < wholeCount ? whole[static_cast<std::size_t>(i)]
                                         : fraction[static_cast<std::size_t>(i - wholeCount)], 10);
    };
    const std::int64_t shift
        = letter < text.size() ? exponent(text.substr(letter + 1), count + MaxSignificantDigits) : 0;
    const std::int64_t pointAfter = wholeCount + shift;

    std::int64_t value = 0;
    int significant = 0;
    for (std::int64_t i = 0; i < pointAfter; ++i) {
        int d = digitAt(i);
        if (value != 0 || d != 0)
            ++significant;
        if (significant > MaxSignificantDigits)
            throw RuntimeError::Overflow();
        value = value * 10 + d;
    }

    // Round half to even on the exact decimal digits, never through a float.
    const int first = digitAt(pointAfter);
    bool restNonZero = false;
    for (std::int64_t i = std::max<std::int64_t>(pointAfter + 1, 0); i < count; ++i)
        restNonZero = restNonZero || digitAt(i) != 0;
    if (first > 5 || (first == 5 && (restNonZero || value % 2 == 1)))
        ++value;
    return negative ? -value : value;
}

std::int64_t parse(std::string_view text)
{
    const std::string_view body = trimmedBlanks(text);
    if (body.size() >= 2 && body[0] == '&') {
        const char kind = body[1];
        if (kind == 'H' || kind == 'h')
            return radixLiteral(body.substr(2), 16);
        if (kind == 'O' || kind == 'o')
            return radixLiteral(body.substr(2), 8);
        throw RuntimeError::TypeMismatch();
    }
    return decimal(body);
}

template <class Int>
Int narrowed(std::int64_t value)
{
    if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max())
        throw RuntimeError::Overflow();
    return static_cast<Int>(value);
}

}

std::int16_t CInt(std::string_view text) { return narrowed<std::int16_t>(parse(text)); }

std::int32_t CLng(std::string_view text) { return narrowed<std::int32_t>(parse(text)); }

}
