// SPDX-License-Identifier: MIT
#include "core/ColorText.h"

#include <algorithm>
#include <array>

namespace core {

namespace {

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Expects a character isHexDigit has accepted. Digits come before the letters in code order, so
// one comparison splits them; setting bit 0x20 then folds 'A' to 'a', and both give 10.
int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u <= u'9')
        return u - u'0';
    return (u | 0x20) - u'a' + 10;
}

} // namespace

std::string colorText(int red, int green, int blue)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    // Seven '#' characters are laid down and the six after the first overwritten, two per channel:
    // channel 1 fills positions 3 and 4.
    std::string text(7, '#');
    const std::array<int, 3> channels { red, green, blue };
    for (std::size_t i = 0; i < channels.size(); ++i) {
        text[1 + 2 * i] = digits[(channels[i] >> 4) & 0xF];
        text[2 + 2 * i] = digits[channels[i] & 0xF];
    }
    return text;
}

std::string colorText(TColor color, const SystemPalette &palette)
{
    const TColor value = palette.resolve(color);
    return colorText(redOf(value), greenOf(value), blueOf(value));
}

std::optional<TColor> parseColorText(QStringView text)
{
    QStringView digits = text.trimmed();
    const bool hash = digits.startsWith(u'#');
    if (hash)
        digits = digits.mid(1);
    // An empty rest passes this test, as all_of holds for no characters; the length checks below
    // turn it away.
    if (!std::all_of(digits.begin(), digits.end(), isHexDigit))
        return std::nullopt;
    if (digits.size() == 6) {
        auto channel
            = [&](int i) { return hexValue(digits[2 * i]) * 16 + hexValue(digits[2 * i + 1]); };
        return rgb(channel(0), channel(1), channel(2));
    }
    // Three digits only with the hash: "abc" alone reads more like a typo than like a colour.
    if (hash && digits.size() == 3) {
        // Times 17 doubles the digit: 'A' is 10, and 170 is 0xAA.
        auto channel = [&](int i) { return hexValue(digits[i]) * 17; };
        return rgb(channel(0), channel(1), channel(2));
    }
    return std::nullopt;
}

bool couldBecomeColorText(QStringView text)
{
    QStringView digits = text.trimmed();
    if (digits.startsWith(u'#'))
        digits = digits.mid(1);
    // Empty text and a lone '#' count as a beginning, so a field can be cleared and retyped.
    return digits.size() <= 6 && std::all_of(digits.begin(), digits.end(), isHexDigit);
}

} // namespace core
