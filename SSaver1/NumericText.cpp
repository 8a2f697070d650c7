#include "SSaver1/NumericText.h"

#include "platform/RuntimeError.h"

#include <algorithm>
#include <limits>

namespace SSaver1 {

using platform::RuntimeError;

namespace {

constexpr int HexDigitsOfAShortLiteral = 4;
constexpr int OctalDigitsOfAShortLiteral = 6;
constexpr std::int64_t ShortLiteralLimit = 0xFFFF;
constexpr std::int64_t LongLiteralLimit = 0xFFFFFFFF;
// More digits than any 32-bit value needs, so the accumulator cannot overflow.
constexpr int MaxSignificantDigits = 12;

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

QStringView trimmedBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

int digitValue(QChar c, int radix)
{
    int value = -1;
    if (c >= u'0' && c <= u'9')
        value = c.unicode() - u'0';
    else if (c >= u'a' && c <= u'f')
        value = c.unicode() - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        value = c.unicode() - u'A' + 10;
    return value < radix ? value : -1;
}

// &H and &O literals of up to four hex or six octal digits (and at most
// 0xFFFF) are 16-bit patterns, longer ones 32-bit patterns: "&HFFFF" is -1.
std::int64_t radixLiteral(QStringView digits, int radix)
{
    if (digits.isEmpty())
        throw RuntimeError::TypeMismatch();
    std::int64_t value = 0;
    int significant = 0;
    for (QChar c : digits) {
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
    int shortDigits = radix == 16 ? HexDigitsOfAShortLiteral : OctalDigitsOfAShortLiteral;
    if (digits.size() <= shortDigits && value <= ShortLiteralLimit)
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// E, or D as a double-precision exponent was once written.
bool isExponentLetter(QChar c) { return c == u'e' || c == u'E' || c == u'd' || c == u'D'; }

// The power of ten after the exponent letter: an optional sign and decimal
// digits. Its size is held to `bound`.
std::int64_t exponent(QStringView text, std::int64_t bound)
{
    bool negative = false;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        negative = text[0] == u'-';
        text = text.sliced(1);
    }
    if (text.isEmpty())
        throw RuntimeError::TypeMismatch();
    std::int64_t value = 0;
    for (QChar c : text) {
        int d = digitValue(c, 10);
        if (d < 0)
            throw RuntimeError::TypeMismatch();
        value = std::min(value * 10 + d, bound);
    }
    return negative ? -value : value;
}

std::int64_t decimal(QStringView text)
{
    bool negative = false;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        negative = text[0] == u'-';
        text = text.sliced(1);
    }
    qsizetype letter = 0;
    while (letter < text.size() && !isExponentLetter(text[letter]))
        ++letter;
    QStringView mantissa = text.first(letter);
    qsizetype point = mantissa.indexOf(u'.');
    QStringView whole = point < 0 ? mantissa : mantissa.first(point);
    QStringView fraction = point < 0 ? QStringView() : mantissa.sliced(point + 1);
    if (whole.isEmpty() && fraction.isEmpty())
        throw RuntimeError::TypeMismatch();
    for (QStringView part : { whole, fraction })
        for (QChar c : part)
            if (digitValue(c, 10) < 0)
                throw RuntimeError::TypeMismatch();

    // The digits of whole and fraction as one run, zeros beyond either end;
    // the exponent moves the decimal point to after the first `pointAfter`
    // of them. An exponent larger than the run and the widest value's
    // digits together changes nothing more (the value overflows, or rounds
    // to 0), so it is held there and no loop runs longer than the text.
    const qsizetype count = whole.size() + fraction.size();
    const auto digitAt = [&](std::int64_t i) {
        if (i < 0 || i >= count)
            return 0;
        return digitValue(i < whole.size() ? whole[i] : fraction[i - whole.size()], 10);
    };
    const std::int64_t shift
        = letter < text.size() ? exponent(text.sliced(letter + 1), count + MaxSignificantDigits) : 0;
    const std::int64_t pointAfter = whole.size() + shift;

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

std::int64_t parse(const QString& text)
{
    QStringView body = trimmedBlanks(text);
    if (body.size() >= 2 && body[0] == u'&') {
        QChar kind = body[1].toUpper();
        if (kind == u'H')
            return radixLiteral(body.sliced(2), 16);
        if (kind == u'O')
            return radixLiteral(body.sliced(2), 8);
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

std::int16_t CInt(const QString& text) { return narrowed<std::int16_t>(parse(text)); }

std::int32_t CLng(const QString& text) { return narrowed<std::int32_t>(parse(text)); }

}
