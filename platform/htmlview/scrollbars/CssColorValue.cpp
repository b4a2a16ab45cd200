// SPDX-License-Identifier: MIT
#include "htmlview/scrollbars/CssColorValue.h"

#include "htmlview/scrollbars/CssReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <vector>

namespace htmlview::css {

namespace {

using Kind = Token::Kind;

// ---- var() ----------------------------------------------------------------------------------

// The index of the CloseParen that closes the block opened just before from, or tokens.size().
std::size_t closingParen(const std::vector<Token> &tokens, std::size_t from)
{
    // The opening token has already been passed, so one level is open. A Function token carries
    // its own parenthesis and counts like a plain one: from inside "var(--a, rgb(1 2 3))" the
    // depth goes to 2 at rgb( and back to 1 at its end, and the last parenthesis is the one
    // returned.
    int depth = 1;
    for (std::size_t i = from; i < tokens.size(); ++i) {
        const Kind kind = tokens[i].kind;
        if (kind == Kind::Function || kind == Kind::OpenParen)
            ++depth;
        else if (kind == Kind::CloseParen && --depth == 0)
            return i;
    }
    // No closing parenthesis was found. Callers take this index to mean that the function runs to
    // the end of the text.
    return tokens.size();
}

bool isBlank(const Token &token)
{
    return token.kind == Kind::Whitespace || token.kind == Kind::Comment;
}

// Returns value with its var() references replaced, or nothing when one of them can't be resolved,
// which makes the whole value invalid. It calls itself on the text of variables and of fallbacks.
// pending holds the names being expanded on the current path, outermost first.
std::optional<std::string> substitute(std::string_view value, const VariableLookup &lookup,
                                      std::vector<std::string> &pending)
{
    const std::vector<Token> tokens = tokenize(value);
    std::string out;
    std::size_t copied = 0;
    // Functions other than var() are not skipped as a block: the loop goes on into their
    // arguments, so the reference in "rgb(var(--r) 0 0)" is found too.
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token &token = tokens[i];
        if (token.kind != Kind::Function || asciiLowered(token.value) != "var")
            continue;
        const std::size_t close = closingParen(tokens, i + 1);
        if (close == tokens.size() && !token.unclosed && tokens.back().kind == Kind::CloseParen)
            return std::nullopt;
        std::size_t at = i + 1;
        while (at < close && isBlank(tokens[at]))
            ++at;
        if (at == close || tokens[at].kind != Kind::Ident || !tokens[at].value.starts_with("--"))
            return std::nullopt; // var() without a custom property's name: invalid
        // The name keeps its case, unlike the word var itself, because custom property names are
        // case-sensitive.
        const std::string name = tokens[at].value;
        ++at;
        while (at < close && isBlank(tokens[at]))
            ++at;
        std::optional<std::string_view> fallback;
        if (at < close) {
            if (tokens[at].kind != Kind::Comma)
                return std::nullopt;
            // The fallback is the raw text after the first comma, later commas included: "var(--x,
            // a, b)" falls back to " a, b". Nothing after the comma gives an empty fallback, which
            // still counts as one and differs from having none.
            const std::size_t begin = tokens[at].end;
            const std::size_t end = close < tokens.size() ? tokens[close].begin : value.size();
            fallback = value.substr(begin, end - begin);
        }
        // The variable's own value comes first. The fallback is used both when the lookup gives
        // nothing and when the value it gives can't be resolved itself. A null lookup acts as if
        // no variable were set.
        std::optional<std::string> replacement;
        if (std::find(pending.begin(), pending.end(), name) != pending.end())
            return std::nullopt; // a cycle: every property in it is invalid
        if (const std::optional<std::string> own = lookup ? lookup(name) : std::nullopt) {
            // The name is pending only while its own value is expanded. Using one variable twice
            // side by side is therefore no cycle, while --a holding var(--b) and --b holding
            // var(--a) is stopped when --a comes up again.
            pending.push_back(name);
            replacement = substitute(*own, lookup, pending);
            pending.pop_back();
            if (!replacement && !fallback)
                return std::nullopt;
        }
        if (!replacement && fallback)
            replacement = substitute(*fallback, lookup, pending);
        if (!replacement)
            return std::nullopt;
        // Copies the text since the last replacement. The spaces put around the replacement keep
        // it from joining its neighbours into one token, as "1" followed directly by "2" would
        // become 12.
        out += value.substr(copied, token.begin - copied);
        out += ' ';
        out += *replacement;
        out += ' ';
        copied = close < tokens.size() ? tokens[close].end : value.size();
        // Resumes after the closing parenthesis, since the arguments have been dealt with. For a
        // var() that the text leaves open this is tokens.size(), which ends the loop.
        i = close;
    }
    out += value.substr(copied);
    return out;
}

// ---- component values -----------------------------------------------------------------------

struct Node
{
    // For tokens that carry a number, kind also tells how to read it: a Percentage holds 50 for
    // "50%", not 0.5, and a Dimension keeps its unit in name.
    Kind kind = Kind::Delim;
    std::string name; // lower case: an identifier, a function's name, a hash, a unit, a delim
    double number = 0;
    std::vector<Node> args; // a function's, without white space and comments
};

// Reads the number at the start of text. std::from_chars takes no leading plus sign, so that is
// stepped over first. Text that holds no number gives 0.
double numberOf(std::string_view text)
{
    double value = 0;
    const char *begin = text.data();
    if (!text.empty() && text.front() == '+')
        ++begin;
    std::from_chars(begin, text.data() + text.size(), value);
    return value;
}

// Turns tokens into a tree, one node per component value. text must be the string the tokens were
// made from, as their offsets index into it. The index i is shared with the recursive calls, so a
// nested call leaves it just past the parenthesis that ended its function.
std::vector<Node> readNodes(std::string_view text, const std::vector<Token> &tokens, std::size_t &i,
                            bool nested)
{
    std::vector<Node> nodes;
    while (i < tokens.size()) {
        const Token &token = tokens[i++];
        if (isBlank(token))
            continue;
        // At the top level a closing parenthesis is kept as a node of its own. "red)" thus gives
        // two nodes, and parseColorValue turns it down. A function left open simply ends with the
        // tokens.
        if (token.kind == Kind::CloseParen && nested)
            return nodes;
        Node node;
        node.kind = token.kind;
        switch (token.kind) {
        case Kind::Function:
            node.name = asciiLowered(token.value);
            node.args = readNodes(text, tokens, i, true);
            break;
        case Kind::Number:
            node.number = numberOf(text.substr(token.begin, token.end - token.begin));
            break;
        case Kind::Percentage:
            // The last character is the percent sign, which is cut off before the number is read.
            node.number = numberOf(text.substr(token.begin, token.end - token.begin - 1));
            break;
        case Kind::Dimension:
            node.name = asciiLowered(token.value);
            node.number
                = numberOf(text.substr(token.begin, token.end - token.begin - token.value.size()));
            break;
        default:
            node.name = asciiLowered(token.value);
        }
        nodes.push_back(std::move(node));
    }
    return nodes;
}

// ---- colour spaces --------------------------------------------------------------------------

enum class Space { Srgb, SrgbLinear, DisplayP3, Hsl, Hwb, Lab, Lch, Oklab, Oklch, XyzD50, XyzD65 };

struct Color
{
    // The space decides what c means. Lab and Oklab hold lightness, a and b; Lch and Oklch hold
    // lightness, chroma and hue in degrees. The hue is therefore at index 0 for Hsl and Hwb but at
    // index 2 for Lch and Oklch.
    Space space = Space::Srgb;
    std::array<double, 3> c {}; // sRGB and linear sRGB 0..1, hsl/hwb 0..100 with hue in degrees
    double alpha = 1;
    // Indexes 0 to 2 match c and index 3 is the alpha. A missing component also holds the value 0
    // when it is read, so code that ignores these flags treats it as zero.
    std::array<bool, 4> none {}; // missing components, for color-mix()
};

using Vec = std::array<double, 3>;
using Mat = std::array<Vec, 3>;

// Multiplies a matrix, stored row by row, by a column vector.
Vec mul(const Mat &m, const Vec &v)
{
    return { m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
             m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
             m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2] };
}

// These matrices come in pairs, one the inverse of the other, and must be changed together or a
// colour would not survive a trip there and back. The middle row sums to 1, so white (1, 1, 1)
// gets a luminance Y of 1.
constexpr Mat linearSrgbToXyz { { { 0.41239079926595934, 0.357584339383878, 0.1804807884018343 },
                                  { 0.21263900587151027, 0.715168678767756, 0.07219231536073371 },
                                  { 0.01933081871559182, 0.11919477979462598,
                                    0.9505321522496607 } } };
constexpr Mat xyzToLinearSrgb { { { 3.2409699419045226, -1.537383177570094, -0.4986107602930034 },
                                  { -0.9692436362808796, 1.8759675015077202, 0.04155505740717559 },
                                  { 0.05563007969699366, -0.20397695888897652,
                                    1.0569715142428786 } } };
constexpr Mat linearP3ToXyz { { { 0.4865709486482162, 0.26566769316909306, 0.1982172852343625 },
                                { 0.2289745640697488, 0.6917385218365064, 0.079286914093745 },
                                { 0.0, 0.04511338185890264, 1.043944368900976 } } };
constexpr Mat xyzToLinearP3 { { { 2.493496911941425, -0.9313836179191239, -0.40271078445071684 },
                                { -0.8294889695615747, 1.7626640603183463, 0.023624685841943577 },
                                { 0.03584583024378447, -0.07617238926804182,
                                  0.9568845240076872 } } };
// Lab and Lch are defined against the D50 white and the other spaces here, apart from XyzD50,
// against D65. These two adapt between them: the D50 white, about (0.964, 1, 0.825), comes out as
// about (0.950, 1, 1.089).
constexpr Mat d50ToD65 { { { 0.955473421488075, -0.02309845494876471, 0.06325924320057072 },
                           { -0.0283697093338637, 1.0099953980813041, 0.021041441191917323 },
                           { 0.012314014864481998, -0.020507649298898964, 1.330365926242124 } } };
constexpr Mat d65ToD50 { { { 1.0479298208405488, 0.022946793341019088, -0.05019222954313557 },
                           { 0.029627815688159344, 0.990434484573249, -0.01707382502938514 },
                           { -0.009243058152591178, 0.015055144896577895, 0.7518742899580008 } } };
// Oklab is reached in two matrix steps with a cube root between them: XYZ to LMS, the root of each
// component, then LMS to Oklab. The way back runs the inverses in the opposite order with a cube
// between.
constexpr Mat xyzToLms { { { 0.8190224379967030, 0.3619062600528904, -0.1288737815209879 },
                           { 0.0329836539323885, 0.9292868615863434, 0.0361446663506424 },
                           { 0.0481771893596242, 0.2642395317527308, 0.6335478284694309 } } };
constexpr Mat lmsToXyz { { { 1.2268798758459243, -0.5578149944602171, 0.2813910456659647 },
                           { -0.0405757452148008, 1.1122868032803170, -0.0717110580655164 },
                           { -0.0763729366746601, -0.4214933324022432, 1.5869240198367816 } } };
constexpr Mat lmsToOklab { { { 0.2104542683093140, 0.7936177747023054, -0.0040720430116193 },
                             { 1.9779985324311684, -2.4285922420485799, 0.4505937096174110 },
                             { 0.0259040424655478, 0.7827717124575296, -0.8086757549230774 } } };
constexpr Mat oklabToLms { { { 1.0, 0.3963377773761749, 0.2158037573099136 },
                             { 1.0, -0.1055613458156586, -0.0638541728258133 },
                             { 1.0, -0.0894841775298119, -1.2914855480194092 } } };
// Worked out from the chromaticity x = 0.3457, y = 0.3585 and scaled so that Y is 1: X is x / y
// and Z is (1 - x - y) / y.
constexpr Vec d50White { 0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585 };

// Undoes the sRGB transfer curve: 0.5 becomes about 0.214. The curve is mirrored for negative
// values, which colours outside the sRGB gamut have, because std::pow of a negative base with a
// fractional exponent gives no number.
double toLinear(double v)
{
    const double a = std::abs(v);
    return a <= 0.04045 ? v / 12.92 : std::copysign(std::pow((a + 0.055) / 1.055, 2.4), v);
}

// The inverse of toLinear, with the same mirroring. Its limit is the other curve's limit carried
// over: 0.04045 / 12.92 is about 0.0031308.
double toGamma(double v)
{
    const double a = std::abs(v);
    return a <= 0.0031308 ? v * 12.92 : std::copysign(1.055 * std::pow(a, 1 / 2.4) - 0.055, v);
}

// Takes hue in degrees, then saturation and lightness as 0..100. The double fmod brings any hue
// into one turn, negative ones too: -30 becomes 330.
Vec hslToSrgb(const Vec &hsl)
{
    const double h = std::fmod(std::fmod(hsl[0], 360) + 360, 360);
    const double s = hsl[1] / 100, l = hsl[2] / 100;
    // Gives one channel, with n shifting the hue for red, green and blue. For hue 120, saturation
    // 100, lightness 50, a is 0.5: f(0) has k = 4 and gives 0, f(8) has k = 0 and gives 1, f(4)
    // has k = 8 and gives 0, which is pure green.
    const auto f = [&](double n) {
        const double k = std::fmod(n + h / 30, 12);
        const double a = s * std::min(l, 1 - l);
        return l - a * std::max(-1.0, std::min({ k - 3, 9 - k, 1.0 }));
    };
    return { f(0), f(8), f(4) };
}

Vec srgbToHsl(const Vec &rgb)
{
    const double max = std::max({ rgb[0], rgb[1], rgb[2] });
    const double min = std::min({ rgb[0], rgb[1], rgb[2] });
    const double l = (min + max) / 2, d = max - min;
    double h = 0, s = 0;
    // A grey has no spread between its channels, so hue and saturation stay 0 and nothing is
    // divided by d.
    if (d != 0) {
        // With a spread, a lightness of exactly 0 or 1 can occur only for channels outside 0..1,
        // such as -0.5 and 0.5. The divisor would then be 0.
        s = (l == 0 || l == 1) ? 0 : (max - l) / std::min(l, 1 - l);
        // The hue is counted in sixths of a turn from the largest channel. Adding 6 keeps it from
        // going negative when blue exceeds green: (1, 0, 0.5) gives -0.5 + 6 = 5.5, that is 330
        // degrees.
        if (max == rgb[0])
            h = (rgb[1] - rgb[2]) / d + (rgb[1] < rgb[2] ? 6 : 0);
        else if (max == rgb[1])
            h = (rgb[2] - rgb[0]) / d + 2;
        else
            h = (rgb[0] - rgb[1]) / d + 4;
        h *= 60;
    }
    return { h, s * 100, l * 100 };
}

Vec hwbToSrgb(const Vec &hwb)
{
    const double w = hwb[1] / 100, b = hwb[2] / 100;
    // White and black that fill the whole leave no room for the hue, so their ratio gives a grey:
    // 60 and 60 become 0.5. Below that, the pure hue is squeezed into the space left: hue 120 with
    // 20 white and 30 black gives (0.2, 0.7, 0.2).
    if (w + b >= 1) {
        const double grey = w / (w + b);
        return { grey, grey, grey };
    }
    Vec rgb = hslToSrgb({ hwb[0], 100, 50 });
    for (double &v : rgb)
        v = v * (1 - w - b) + w;
    return rgb;
}

Vec srgbToHwb(const Vec &rgb)
{
    const Vec hsl = srgbToHsl(rgb);
    const double w = std::min({ rgb[0], rgb[1], rgb[2] });
    const double b = 1 - std::max({ rgb[0], rgb[1], rgb[2] });
    return { hsl[0], w * 100, b * 100 };
}

Vec labToXyzD50(const Vec &lab)
{
    // The curve is a cube above epsilon and a straight line below it. kappa * epsilon is 8, so
    // lightness above 8 takes the cube: 50 gives f1 = 66 / 116, and its cube is a Y of about
    // 0.184.
    constexpr double kappa = 24389.0 / 27, epsilon = 216.0 / 24389;
    const double f1 = (lab[0] + 16) / 116, f0 = lab[1] / 500 + f1, f2 = f1 - lab[2] / 200;
    const double x = f0 * f0 * f0 > epsilon ? f0 * f0 * f0 : (116 * f0 - 16) / kappa;
    const double y = lab[0] > kappa * epsilon ? f1 * f1 * f1 : lab[0] / kappa;
    const double z = f2 * f2 * f2 > epsilon ? f2 * f2 * f2 : (116 * f2 - 16) / kappa;
    return { x * d50White[0], y * d50White[1], z * d50White[2] };
}

Vec xyzD50ToLab(const Vec &xyz)
{
    constexpr double kappa = 24389.0 / 27, epsilon = 216.0 / 24389;
    Vec f;
    for (int i = 0; i < 3; ++i) {
        const double v = xyz[i] / d50White[i];
        f[i] = v > epsilon ? std::cbrt(v) : (kappa * v + 16) / 116;
    }
    return { 116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2]) };
}

Vec polarToRect(const Vec &lch)
{
    const double h = lch[2] * std::numbers::pi / 180;
    return { lch[0], lch[1] * std::cos(h), lch[1] * std::sin(h) };
}

Vec rectToPolar(const Vec &lab)
{
    // atan2 returns -180 to 180 degrees, and negative angles are moved up a turn: a = 0 and b =
    // -50 gives -90, then 270.
    double h = std::atan2(lab[2], lab[1]) * 180 / std::numbers::pi;
    if (h < 0)
        h += 360;
    return { lab[0], std::hypot(lab[1], lab[2]), h };
}

bool isPolar(Space space)
{
    return space == Space::Hsl || space == Space::Hwb || space == Space::Lch
        || space == Space::Oklch;
}

// XYZ with the D65 white is the hub of all conversions: each space needs one way in here and one
// way out in fromXyzD65, not one for each pair. Nothing is clamped, so colours wider than sRGB
// pass through whole. A new Space needs a case in both functions, or its components would be
// passed on unconverted.
Vec toXyzD65(const Color &color)
{
    const Vec &c = color.c;
    switch (color.space) {
    case Space::Srgb:
        return mul(linearSrgbToXyz, { toLinear(c[0]), toLinear(c[1]), toLinear(c[2]) });
    case Space::SrgbLinear:
        return mul(linearSrgbToXyz, c);
    case Space::DisplayP3: // sRGB's transfer curve on wider primaries
        return mul(linearP3ToXyz, { toLinear(c[0]), toLinear(c[1]), toLinear(c[2]) });
    case Space::Hsl: {
        const Vec rgb = hslToSrgb(c);
        return mul(linearSrgbToXyz, { toLinear(rgb[0]), toLinear(rgb[1]), toLinear(rgb[2]) });
    }
    case Space::Hwb: {
        const Vec rgb = hwbToSrgb(c);
        return mul(linearSrgbToXyz, { toLinear(rgb[0]), toLinear(rgb[1]), toLinear(rgb[2]) });
    }
    case Space::Lab:
        return mul(d50ToD65, labToXyzD50(c));
    case Space::Lch:
        return mul(d50ToD65, labToXyzD50(polarToRect(c)));
    case Space::Oklab:
    case Space::Oklch: {
        Vec lms = mul(oklabToLms, color.space == Space::Oklab ? c : polarToRect(c));
        for (double &v : lms)
            v = v * v * v;
        return mul(lmsToXyz, lms);
    }
    case Space::XyzD50:
        return mul(d50ToD65, c);
    case Space::XyzD65:
        return c;
    }
    return c;
}

Vec fromXyzD65(const Vec &xyz, Space space)
{
    // Worked out before the switch because the sRGB, linear sRGB, Hsl and Hwb cases build on them.
    const Vec linear = mul(xyzToLinearSrgb, xyz);
    const Vec srgb { toGamma(linear[0]), toGamma(linear[1]), toGamma(linear[2]) };
    switch (space) {
    case Space::Srgb:
        return srgb;
    case Space::SrgbLinear:
        return linear;
    case Space::DisplayP3: {
        const Vec p3 = mul(xyzToLinearP3, xyz);
        return { toGamma(p3[0]), toGamma(p3[1]), toGamma(p3[2]) };
    }
    case Space::Hsl:
        return srgbToHsl(srgb);
    case Space::Hwb:
        return srgbToHwb(srgb);
    case Space::Lab:
        return xyzD50ToLab(mul(d65ToD50, xyz));
    case Space::Lch:
        return rectToPolar(xyzD50ToLab(mul(d65ToD50, xyz)));
    case Space::Oklab:
    case Space::Oklch: {
        Vec lms = mul(xyzToLms, xyz);
        for (double &v : lms)
            v = std::cbrt(v);
        const Vec lab = mul(lmsToOklab, lms);
        return space == Space::Oklab ? lab : rectToPolar(lab);
    }
    case Space::XyzD50:
        return mul(d65ToD50, xyz);
    case Space::XyzD65:
        return xyz;
    }
    return xyz;
}

// A colour in another space; a hue that has no meaning (no chroma) is missing.
Color convert(const Color &color, Space space)
{
    // Returning the colour untouched keeps its missing components. In a change of space those of
    // the three colour components are lost and count as 0, and only a missing alpha is carried
    // over.
    if (color.space == space)
        return color;
    Color out;
    out.space = space;
    out.alpha = color.alpha;
    out.none[3] = color.none[3];
    out.c = fromXyzD65(toXyzD65(color), space);
    // Rounding in the matrices leaves a grey with a tiny chroma, and an angle taken from that is
    // noise. The limit is a hundred times larger for Lch, whose chroma runs to about 100 where
    // Oklch's stays below 1. A Hwb colour is grey when white and black fill the 100.
    constexpr double achromatic = 1e-5;
    if ((space == Space::Lch && out.c[1] < achromatic * 100)
        || (space == Space::Oklch && out.c[1] < achromatic)
        || (space == Space::Hsl && out.c[1] < achromatic)
        || (space == Space::Hwb && out.c[1] + out.c[2] >= 100 - achromatic))
        out.none[2 * (space == Space::Lch || space == Space::Oklch)] = true;
    return out;
}

// Cuts a component to 0..1 and scales it to 0..255, rounding to the nearest: 0.5 gives 127.5 and
// so 128. This is where colours outside sRGB are cut, channel by channel.
int channel(double v)
{
    return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

QColor toQColor(const Color &color)
{
    Color srgb = convert(color, Space::Srgb);
    return QColor(channel(srgb.c[0]), channel(srgb.c[1]), channel(srgb.c[2]),
                  channel(color.none[3] ? 0 : color.alpha));
}

// Goes through the 8-bit channels, so the result is in steps of 1 / 255. The space is left at its
// default, sRGB.
Color fromQColor(const QColor &qcolor)
{
    Color color;
    color.c = { qcolor.red() / 255.0, qcolor.green() / 255.0, qcolor.blue() / 255.0 };
    color.alpha = qcolor.alpha() / 255.0;
    return color;
}

// ---- the colour functions -------------------------------------------------------------------

struct Reader
{
    // Held by reference, so the context must outlive the reader.
    const ColorContext &context;

    // Turns one node into a colour. mix and lightDark come back here for their arguments, so
    // colour functions can be nested in each other.
    std::optional<Color> color(const Node &node) const
    {
        switch (node.kind) {
        case Kind::Hash:
            return hex(node.name);
        case Kind::Ident:
            return named(node.name);
        case Kind::Function:
            return function(node);
        default:
            return std::nullopt;
        }
    }

    static std::optional<Color> hex(const std::string &digits)
    {
        const std::size_t n = digits.size();
        if (n != 3 && n != 4 && n != 6 && n != 8)
            return std::nullopt;
        // The alpha starts at 255 and keeps that when the digits give none, as with three or six
        // of them.
        std::array<int, 4> v { 0, 0, 0, 255 };
        const std::size_t per = n <= 4 ? 1 : 2;
        for (std::size_t i = 0; i < n / per; ++i) {
            int value = 0;
            const char *begin = digits.data() + i * per;
            // from_chars stops at the first character that is no digit of the base, so the test of
            // end turns down a pair such as "1g", of which it would have read the 1.
            const auto [end, error] = std::from_chars(begin, begin + per, value, 16);
            if (error != std::errc() || end != begin + per)
                return std::nullopt;
            // A single digit stands for itself doubled, which is a multiplication by 17: 8 becomes
            // 136, or 88 in hexadecimal, and f becomes 255.
            v[i] = per == 1 ? value * 17 : value;
        }
        Color color;
        color.c = { v[0] / 255.0, v[1] / 255.0, v[2] / 255.0 };
        color.alpha = v[3] / 255.0;
        return color;
    }

    std::optional<Color> named(const std::string &name) const
    {
        if (name == "currentcolor")
            return fromQColor(context.currentColor);
        if (name == "rebeccapurple") // newer than Qt's table of names and the engine's
            return hex("663399");
        // Qt knows the same named colours, transparent among them; only plain names reach it.
        if (name.empty()
            || !std::all_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            return std::nullopt;
        const QColor qcolor = QColor::fromString(QLatin1StringView(name));
        if (!qcolor.isValid())
            return std::nullopt;
        return fromQColor(qcolor);
    }

    std::optional<Color> function(const Node &node) const
    {
        const std::string &name = node.name;
        if (name == "rgb" || name == "rgba")
            return rgb(node.args);
        if (name == "hsl" || name == "hsla" || name == "hwb")
            return hslOrHwb(node.args, name == "hwb" ? Space::Hwb : Space::Hsl);
        if (name == "lab" || name == "lch" || name == "oklab" || name == "oklch")
            return labLike(node.args, name);
        if (name == "color")
            return predefined(node.args);
        if (name == "color-mix")
            return mix(node.args);
        if (name == "light-dark")
            return lightDark(node.args);
        // Any other function makes the colour invalid. That includes var(), so substituteVariables
        // has to run on a value before parseColorValue does.
        return std::nullopt;
    }

    // The arguments split at commas; nothing when commas and spaces are mixed.
    static std::optional<std::vector<std::vector<const Node *>>>
    commaList(const std::vector<Node> &args)
    {
        // Starts with one part, so a list without commas comes back as a single part; callers test
        // for more than one to recognise the comma form. A part may hold several nodes, as "in lch
        // longer hue" does. The pointers lead into args, which must outlive the result.
        std::vector<std::vector<const Node *>> parts(1);
        for (const Node &arg : args) {
            if (arg.kind == Kind::Comma)
                parts.emplace_back();
            else
                parts.back().push_back(&arg);
        }
        // An empty part comes from a doubled, leading or trailing comma, or from having no
        // arguments at all.
        for (const auto &part : parts) {
            if (part.empty())
                return std::nullopt;
        }
        return parts;
    }

    // The modern form: three components, then optionally "/" and the alpha.
    static std::optional<std::vector<const Node *>> spaceList(const std::vector<Node> &args)
    {
        std::vector<const Node *> parts;
        for (std::size_t i = 0; i < args.size(); ++i) {
            const Node &arg = args[i];
            if (arg.kind == Kind::Comma)
                return std::nullopt;
            if (arg.kind == Kind::Delim && arg.name == "/") {
                // The slash must come right after the third component with exactly one argument
                // behind it: in "1 2 3 / 0.5" it has index 3 of 5, and 3 + 2 is 5. The slash
                // itself is left out of the parts.
                if (parts.size() != 3 || i + 2 != args.size())
                    return std::nullopt;
                continue;
            }
            parts.push_back(&arg);
        }
        if (parts.size() != 3 && parts.size() != 4)
            return std::nullopt;
        // Four parts are valid only if the last one followed a slash, so "1 2 3 4" is turned down.
        if (parts.size() == 4 && !(args.size() == 5 && args[3].name == "/"))
            return std::nullopt;
        return parts;
    }

    static bool isNone(const Node *node)
    {
        return node->kind == Kind::Ident && node->name == "none";
    }

    static std::optional<double> alphaOf(const Node *node)
    {
        if (node->kind == Kind::Number)
            return std::clamp(node->number, 0.0, 1.0);
        if (node->kind == Kind::Percentage)
            return std::clamp(node->number / 100, 0.0, 1.0);
        return std::nullopt;
    }

    // Gives the hue in degrees; a bare number is taken as degrees, and 0.5turn is 180. The result
    // is not brought into one turn here, as the conversions and mix cope with any angle.
    static std::optional<double> hueOf(const Node *node)
    {
        if (node->kind == Kind::Number)
            return node->number;
        if (node->kind != Kind::Dimension)
            return std::nullopt;
        if (node->name == "deg")
            return node->number;
        if (node->name == "rad")
            return node->number * 180 / std::numbers::pi;
        if (node->name == "grad")
            return node->number * 0.9;
        if (node->name == "turn")
            return node->number * 360;
        return std::nullopt;
    }

    // Reads the optional fourth component into color; false when it is not an alpha.
    static bool readAlpha(const std::vector<const Node *> &parts, Color &color, bool modern)
    {
        // Without a fourth part the alpha keeps its default of 1. The word none is taken in the
        // modern form only; in the comma form it falls through to alphaOf, which refuses it.
        if (parts.size() < 4)
            return true;
        if (modern && isNone(parts[3])) {
            color.none[3] = true;
            color.alpha = 0;
            return true;
        }
        const std::optional<double> alpha = alphaOf(parts[3]);
        if (!alpha)
            return false;
        color.alpha = *alpha;
        return true;
    }

    static std::optional<Color> rgb(const std::vector<Node> &args)
    {
        Color color;
        // More than one comma part means the legacy form. Otherwise spaceList decides, and it
        // refuses lists that hold a comma, so a list commaList gave up on because of a stray comma
        // fails there too.
        if (const auto commas = commaList(args); commas && commas->size() > 1) {
            if (commas->size() != 3 && commas->size() != 4)
                return std::nullopt;
            std::vector<const Node *> parts;
            for (const auto &part : *commas) {
                if (part.size() != 1)
                    return std::nullopt;
                parts.push_back(part.front());
            }
            const Kind kind = parts[0]->kind;
            if (kind != Kind::Number && kind != Kind::Percentage)
                return std::nullopt;
            for (int i = 0; i < 3; ++i) {
                if (parts[i]->kind != kind)
                    return std::nullopt; // the legacy form takes no mix of numbers and percentages
                color.c[i]
                    = std::clamp(parts[i]->number / (kind == Kind::Number ? 255 : 100), 0.0, 1.0);
            }
            return readAlpha(parts, color, false) ? std::optional(color) : std::nullopt;
        }
        const auto parts = spaceList(args);
        if (!parts)
            return std::nullopt;
        // Here, unlike in the comma form, each component may be a number, a percentage or none on
        // its own: "128 50% none" is valid, and the missing one stays 0 with its flag set.
        for (int i = 0; i < 3; ++i) {
            const Node *part = (*parts)[i];
            if (isNone(part))
                color.none[i] = true;
            else if (part->kind == Kind::Number)
                color.c[i] = std::clamp(part->number / 255, 0.0, 1.0);
            else if (part->kind == Kind::Percentage)
                color.c[i] = std::clamp(part->number / 100, 0.0, 1.0);
            else
                return std::nullopt;
        }
        return readAlpha(*parts, color, true) ? std::optional(color) : std::nullopt;
    }

    static std::optional<Color> hslOrHwb(const std::vector<Node> &args, Space space)
    {
        Color color;
        color.space = space;
        // hwb() has no comma form, so it skips this branch, and commas in it are then refused by
        // spaceList.
        if (const auto commas = commaList(args);
            space == Space::Hsl && commas && commas->size() > 1) {
            if (commas->size() != 3 && commas->size() != 4)
                return std::nullopt;
            std::vector<const Node *> parts;
            for (const auto &part : *commas) {
                if (part.size() != 1)
                    return std::nullopt;
                parts.push_back(part.front());
            }
            const std::optional<double> hue = hueOf(parts[0]);
            if (!hue || parts[1]->kind != Kind::Percentage || parts[2]->kind != Kind::Percentage)
                return std::nullopt;
            color.c = { *hue, std::clamp(parts[1]->number, 0.0, 100.0),
                        std::clamp(parts[2]->number, 0.0, 100.0) };
            return readAlpha(parts, color, false) ? std::optional(color) : std::nullopt;
        }
        const auto parts = spaceList(args);
        if (!parts)
            return std::nullopt;
        if (isNone((*parts)[0]))
            color.none[0] = true;
        else if (const std::optional<double> hue = hueOf((*parts)[0]))
            color.c[0] = *hue;
        else
            return std::nullopt;
        // A bare number and a percentage mean the same here: 50 and 50% both give 50.
        for (int i = 1; i < 3; ++i) {
            const Node *part = (*parts)[i];
            if (isNone(part))
                color.none[i] = true;
            else if (part->kind == Kind::Number || part->kind == Kind::Percentage)
                color.c[i] = std::clamp(part->number, 0.0, 100.0);
            else
                return std::nullopt;
        }
        return readAlpha(*parts, color, true) ? std::optional(color) : std::nullopt;
    }

    static std::optional<Color> labLike(const std::vector<Node> &args, const std::string &name)
    {
        const auto parts = spaceList(args);
        if (!parts)
            return std::nullopt;
        // The four names are told apart by their ends: the prefix "ok" picks the Ok pair, and the
        // ending "ch" picks the polar form of either.
        const bool ok = name.starts_with("ok");
        const bool polar = name.ends_with("ch");
        Color color;
        color.space
            = ok ? (polar ? Space::Oklch : Space::Oklab) : (polar ? Space::Lch : Space::Lab);
        // What 100 % stands for, component by component.
        const double lightness = ok ? 1 : 100;
        // Also the scale of a and b in the forms without hue. oklch(50% 50% 90) thus gives 0.5,
        // 0.2 and 90, and lab(50% -20% 40%) gives 50, -25 and 50.
        const double chroma = ok ? 0.4 : (polar ? 150 : 125);
        for (int i = 0; i < 3; ++i) {
            const Node *part = (*parts)[i];
            if (isNone(part)) {
                color.none[i] = true;
                continue;
            }
            // The hue is read before the general case because it may carry an angle unit and may
            // not be a percentage.
            if (i == 2 && polar) {
                const std::optional<double> hue = hueOf(part);
                if (!hue)
                    return std::nullopt;
                color.c[i] = *hue;
                continue;
            }
            if (part->kind == Kind::Number)
                color.c[i] = part->number;
            else if (part->kind == Kind::Percentage)
                color.c[i] = part->number / 100 * (i == 0 ? lightness : chroma);
            else
                return std::nullopt;
        }
        // Only lightness is held to a range, and chroma is kept from going negative. The rest has
        // no upper limit, so wide colours keep their values for mixing until toQColor cuts them.
        color.c[0] = std::clamp(color.c[0], 0.0, lightness);
        if (polar)
            color.c[1] = std::max(0.0, color.c[1]);
        return readAlpha(*parts, color, true) ? std::optional(color) : std::nullopt;
    }

    // color(<space> c1 c2 c3 [/ alpha]): numbers, or percentages of 1, in a predefined space.
    static std::optional<Color> predefined(const std::vector<Node> &args)
    {
        if (args.empty() || args.front().kind != Kind::Ident)
            return std::nullopt;
        static const std::array<std::pair<std::string_view, Space>, 6> spaces { {
            { "srgb", Space::Srgb },
            { "srgb-linear", Space::SrgbLinear },
            { "display-p3", Space::DisplayP3 },
            { "xyz", Space::XyzD65 },
            { "xyz-d65", Space::XyzD65 },
            { "xyz-d50", Space::XyzD50 },
        } };
        const auto found = std::find_if(spaces.begin(), spaces.end(), [&](const auto &entry) {
            return entry.first == args.front().name;
        });
        if (found == spaces.end())
            return std::nullopt;
        // The name of the space is taken off first, since spaceList counts its components, and
        // places the slash, from the start of the list.
        const std::vector<Node> components(args.begin() + 1, args.end());
        const auto parts = spaceList(components);
        if (!parts)
            return std::nullopt;
        Color color;
        color.space = found->second;
        // The components are not clamped: a value of 1.2 stays as it is, and counts as such in a
        // mix.
        for (int i = 0; i < 3; ++i) {
            const Node *part = (*parts)[i];
            if (isNone(part))
                color.none[i] = true;
            else if (part->kind == Kind::Number)
                color.c[i] = part->number;
            else if (part->kind == Kind::Percentage)
                color.c[i] = part->number / 100;
            else
                return std::nullopt;
        }
        return readAlpha(*parts, color, true) ? std::optional(color) : std::nullopt;
    }

    std::optional<Color> lightDark(const std::vector<Node> &args) const
    {
        const auto parts = commaList(args);
        if (!parts || parts->size() != 2 || (*parts)[0].size() != 1 || (*parts)[1].size() != 1)
            return std::nullopt;
        // Both colours are read before one is chosen, so an invalid colour makes the whole
        // function invalid even when the scheme would not pick it.
        const std::optional<Color> light = color(*(*parts)[0].front());
        const std::optional<Color> dark = color(*(*parts)[1].front());
        if (!light || !dark)
            return std::nullopt;
        return context.scheme == ColorScheme::Dark ? dark : light;
    }

    // Which way round the circle the mix goes from the first hue to the second.
    enum class HueMethod { Shorter, Longer, Increasing, Decreasing };

    // Mixes two colours: reads the space, the hue method, the colours and their weights, converts
    // both colours to that space, fills in missing components, lines up the hues and averages with
    // premultiplied alpha. The order of those last steps matters, as each works on what the one
    // before it left.
    std::optional<Color> mix(const std::vector<Node> &args) const
    {
        const auto parts = commaList(args);
        if (!parts || parts->size() != 3)
            return std::nullopt;
        // in <space> [<method> hue]
        const std::vector<const Node *> &how = (*parts)[0];
        if (how.size() < 2 || how[0]->kind != Kind::Ident || how[0]->name != "in"
            || how[1]->kind != Kind::Ident)
            return std::nullopt;
        static const std::array<std::pair<std::string_view, Space>, 12> spaces { {
            { "srgb", Space::Srgb },
            { "srgb-linear", Space::SrgbLinear },
            { "display-p3", Space::DisplayP3 },
            { "hsl", Space::Hsl },
            { "hwb", Space::Hwb },
            { "lab", Space::Lab },
            { "lch", Space::Lch },
            { "oklab", Space::Oklab },
            { "oklch", Space::Oklch },
            { "xyz", Space::XyzD65 },
            { "xyz-d65", Space::XyzD65 },
            { "xyz-d50", Space::XyzD50 },
        } };
        const auto found = std::find_if(spaces.begin(), spaces.end(), [&](const auto &entry) {
            return entry.first == how[1]->name;
        });
        if (found == spaces.end())
            return std::nullopt;
        const Space space = found->second;
        HueMethod method = HueMethod::Shorter;
        // Anything after the space must be exactly a method and the word hue, and only a space
        // with a hue may have them: "in lch longer hue" is valid, "in lab longer hue" is not.
        if (how.size() != 2) {
            if (how.size() != 4 || !isPolar(space) || how[2]->kind != Kind::Ident
                || how[3]->kind != Kind::Ident || how[3]->name != "hue")
                return std::nullopt;
            const std::string &word = how[2]->name;
            if (word == "shorter")
                method = HueMethod::Shorter;
            else if (word == "longer")
                method = HueMethod::Longer;
            else if (word == "increasing")
                method = HueMethod::Increasing;
            else if (word == "decreasing")
                method = HueMethod::Decreasing;
            else
                return std::nullopt;
        }
        std::array<Color, 2> colors;
        std::array<std::optional<double>, 2> weights;
        for (int i = 0; i < 2; ++i) {
            const std::vector<const Node *> &item = (*parts)[i + 1];
            if (item.size() > 2)
                return std::nullopt;
            std::optional<Color> color;
            // The percentage may stand before or after the colour. A second percentage is either
            // tried as a colour, which fails, or comes after the colour and is refused, and so is
            // a second colour.
            for (const Node *node : item) {
                if (node->kind == Kind::Percentage && !weights[i]) {
                    if (node->number < 0 || node->number > 100)
                        return std::nullopt;
                    weights[i] = node->number / 100;
                } else if (!color) {
                    color = this->color(*node);
                    if (!color)
                        return std::nullopt;
                } else {
                    return std::nullopt;
                }
            }
            if (!color)
                return std::nullopt;
            colors[i] = *color;
        }
        // Without weights each colour counts half; a single weight leaves the rest to the other,
        // so 30% on one gives 70% to the other.
        double p1 = 0.5, p2 = 0.5;
        if (weights[0] && weights[1]) {
            p1 = *weights[0];
            p2 = *weights[1];
        } else if (weights[0]) {
            p1 = *weights[0];
            p2 = 1 - p1;
        } else if (weights[1]) {
            p2 = *weights[1];
            p1 = 1 - p2;
        }
        const double sum = p1 + p2;
        if (sum <= 0)
            return std::nullopt;
        // Weights are scaled to add up to 1, but a sum below 1 also makes the result more
        // transparent. 20% and 30% become 0.4 and 0.6 with the alpha halved; 100% and 100% become
        // 0.5 each with the alpha unchanged.
        const double multiplier = std::min(1.0, sum);
        p1 /= sum;
        p2 /= sum;
        Color a = convert(colors[0], space);
        Color b = convert(colors[1], space);
        // A component missing from one colour takes the other's.
        for (int i = 0; i < 4; ++i) {
            // Index 3 is the alpha. With white and blue mixed in oklch, convert has marked white's
            // hue missing, so it takes blue's here and the mix keeps that hue. This has to come
            // before the hues are lined up and the alphas are used.
            double &av = i < 3 ? a.c[i] : a.alpha;
            double &bv = i < 3 ? b.c[i] : b.alpha;
            if (a.none[i] && !b.none[i])
                av = bv;
            else if (b.none[i] && !a.none[i])
                bv = av;
        }
        // The index of the hue in c, or -1 for a space without one, which also makes the test in
        // the averaging loop false throughout.
        const int hue = space == Space::Hsl || space == Space::Hwb ? 0 : (isPolar(space) ? 2 : -1);
        if (hue >= 0) {
            // Both hues are brought into one turn, so their difference lies between -360 and 360
            // and adding a single turn is enough below.
            double h1 = std::fmod(std::fmod(a.c[hue], 360) + 360, 360);
            double h2 = std::fmod(std::fmod(b.c[hue], 360) + 360, 360);
            const double d = h2 - h1;
            switch (method) {
            case HueMethod::Shorter:
                // From 350 to 10 the difference is -340, so the second becomes 370 and the
                // midpoint is 360, which is red and not the opposite side at 180.
                if (d > 180)
                    h1 += 360;
                else if (d < -180)
                    h2 += 360;
                break;
            case HueMethod::Longer:
                // From 10 to 50 the first becomes 370, so the midpoint is 210, on the far side.
                // Equal hues go a full turn round.
                if (d > 0 && d < 180)
                    h1 += 360;
                else if (d > -180 && d <= 0)
                    h2 += 360;
                break;
            case HueMethod::Increasing:
                // From 50 to 10 the second becomes 370, so the hue rises through 210 halfway.
                if (d < 0)
                    h2 += 360;
                break;
            case HueMethod::Decreasing:
                if (d > 0)
                    h1 += 360;
                break;
            }
            a.c[hue] = h1;
            b.c[hue] = h2;
        }
        Color out;
        out.space = space;
        out.alpha = a.alpha * p1 + b.alpha * p2;
        for (int i = 0; i < 3; ++i) {
            // The hue is an angle, not an amount of colour, so it is averaged by weight alone. It
            // may end above 360, which the later conversions accept.
            if (i == hue) {
                out.c[i] = a.c[i] * p1 + b.c[i] * p2;
                continue;
            }
            // Premultiplied by alpha, so that a transparent colour lends no hue.
            const double mixed = a.c[i] * a.alpha * p1 + b.c[i] * b.alpha * p2;
            // Red with transparent, half each in srgb, gives a red of 1 * 1 * 0.5 = 0.5 and an
            // alpha of 0.5; dividing brings red back to 1, so it does not darken. With an alpha of
            // 0 there is nothing to divide by, and the sum is 0 as well.
            out.c[i] = out.alpha > 0 ? mixed / out.alpha : mixed;
        }
        // Applied last, because the division above needs the alpha that the components were
        // weighted with.
        out.alpha *= multiplier;
        return out;
    }
};

} // namespace

std::optional<std::string> substituteVariables(std::string_view value, const VariableLookup &lookup)
{
    // Each call starts with no names pending. Text without var() comes back unchanged.
    std::vector<std::string> pending;
    return substitute(value, lookup, pending);
}

std::optional<QColor> parseColorValue(std::string_view value, const ColorContext &context)
{
    const std::vector<Token> tokens = tokenize(value);
    std::size_t i = 0;
    const std::vector<Node> nodes = readNodes(value, tokens, i, false);
    // The value must be exactly one component: an empty or blank value has none, and "red blue"
    // has two.
    if (nodes.size() != 1)
        return std::nullopt;
    const Reader reader { context };
    const std::optional<Color> color = reader.color(nodes.front());
    if (!color)
        return std::nullopt;
    // Colours stay in their own space and in full precision up to this point, and are rounded to 8
    // bits here.
    return toQColor(*color);
}

} // namespace htmlview::css
