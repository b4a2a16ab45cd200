// SPDX-License-Identifier: MIT
#include "htmlview/page/DocumentMode.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace htmlview::sanitizer {

namespace {

// The public identifiers that browsers treat as quirks by their start, in any case.
constexpr std::array<std::string_view, 55> quirksPrefixes = {
    "+//silmaril//dtd html pro v0r11 19970101//",
    "-//as//dtd html 3.0 aswedit + extensions//",
    "-//advasoft ltd//dtd html 3.0 aswedit + extensions//",
    "-//ietf//dtd html 2.0 level 1//",
    "-//ietf//dtd html 2.0 level 2//",
    "-//ietf//dtd html 2.0 strict level 1//",
    "-//ietf//dtd html 2.0 strict level 2//",
    "-//ietf//dtd html 2.0 strict//",
    "-//ietf//dtd html 2.0//",
    "-//ietf//dtd html 2.1e//",
    "-//ietf//dtd html 3.0//",
    "-//ietf//dtd html 3.2 final//",
    "-//ietf//dtd html 3.2//",
    "-//ietf//dtd html 3//",
    "-//ietf//dtd html level 0//",
    "-//ietf//dtd html level 1//",
    "-//ietf//dtd html level 2//",
    "-//ietf//dtd html level 3//",
    "-//ietf//dtd html strict level 0//",
    "-//ietf//dtd html strict level 1//",
    "-//ietf//dtd html strict level 2//",
    "-//ietf//dtd html strict level 3//",
    "-//ietf//dtd html strict//",
    "-//ietf//dtd html//",
    "-//metrius//dtd metrius presentational//",
    "-//microsoft//dtd internet explorer 2.0 html strict//",
    "-//microsoft//dtd internet explorer 2.0 html//",
    "-//microsoft//dtd internet explorer 2.0 tables//",
    "-//microsoft//dtd internet explorer 3.0 html strict//",
    "-//microsoft//dtd internet explorer 3.0 html//",
    "-//microsoft//dtd internet explorer 3.0 tables//",
    "-//netscape comm. corp.//dtd html//",
    "-//netscape comm. corp.//dtd strict html//",
    "-//o'reilly and associates//dtd html 2.0//",
    "-//o'reilly and associates//dtd html extended 1.0//",
    "-//o'reilly and associates//dtd html extended relaxed 1.0//",
    "-//sq//dtd html 2.0 hotmetal + extensions//",
    "-//softquad software//dtd hotmetal pro 6.0::19990601::extensions to html 4.0//",
    "-//softquad//dtd hotmetal pro 4.0::19971010::extensions to html 4.0//",
    "-//spyglass//dtd html 2.0 extended//",
    "-//sun microsystems corp.//dtd hotjava html//",
    "-//sun microsystems corp.//dtd hotjava strict html//",
    "-//w3c//dtd html 3 1995-03-24//",
    "-//w3c//dtd html 3.2 draft//",
    "-//w3c//dtd html 3.2 final//",
    "-//w3c//dtd html 3.2//",
    "-//w3c//dtd html 3.2s draft//",
    "-//w3c//dtd html 4.0 frameset//",
    "-//w3c//dtd html 4.0 transitional//",
    "-//w3c//dtd html experimental 19960712//",
    "-//w3c//dtd html experimental 970421//",
    "-//w3c//dtd w3 html//",
    "-//w3o//dtd w3 html 3.0//",
    "-//webtechs//dtd mozilla html 2.0//",
    "-//webtechs//dtd mozilla html//",
};

// Quirks only without a system identifier; with one they are limited quirks, which the
// pane treats as standards mode.
constexpr std::array<std::string_view, 2> quirksWithoutSystemId = {
    "-//w3c//dtd html 4.01 frameset//",
    "-//w3c//dtd html 4.01 transitional//",
};

// Only `text` is folded, so `lower` has to be in lower case already: an upper-case letter in it
// would never match.
bool equalsIgnoringCase(std::string_view text, std::string_view lower)
{
    // The lengths are compared first because std::equal takes its range from `text` alone and
    // would read past the end of a shorter `lower`.
    return text.size() == lower.size()
        && std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) {
               // std::tolower is undefined for negative values other than EOF, and a plain char
               // above 0x7F can be negative, hence the cast.
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

bool startsIgnoringCase(std::string_view text, std::string_view lowerPrefix)
{
    return text.size() >= lowerPrefix.size()
        && equalsIgnoringCase(text.substr(0, lowerPrefix.size()), lowerPrefix);
}

// A template, since the two tables are arrays of different lengths and so of different types.
// Entries must not be empty: an empty prefix would match every text.
bool startsWithAny(std::string_view text, auto const &prefixes)
{
    return std::any_of(prefixes.begin(), prefixes.end(), [text](std::string_view prefix) {
        return startsIgnoringCase(text, prefix);
    });
}

} // namespace

// Expects an absent identifier as an empty string, as serializeDocument() passes it. An empty
// public identifier matches no entry, so then only the system identifier can give quirks.
bool isQuirksDoctype(std::string_view publicId, std::string_view systemId)
{
    // These count as a whole, not by their start: a public identifier of "html" is quirks, "html
    // 5" is not. The system identifier here decides whatever the public one is.
    if (equalsIgnoringCase(publicId, "-//w3o//dtd w3 html strict 3.0//en//")
        || equalsIgnoringCase(publicId, "-/w3c/dtd html 4.0 transitional/en")
        || equalsIgnoringCase(publicId, "html")
        || equalsIgnoringCase(systemId,
                              "http://www.ibm.com/data/dtd/v11/ibmxhtml1-transitional.dtd"))
        return true;
    // The closing slashes of an entry matter: "-//w3c//dtd html 4.0 transitional//" does not take
    // in the 4.01 identifier, which goes on to the test below.
    if (startsWithAny(publicId, quirksPrefixes))
        return true;
    // "-//W3C//DTD HTML 4.01 Transitional//EN" gives true with an empty system identifier and
    // false with any other that the first test did not catch.
    return systemId.empty() && startsWithAny(publicId, quirksWithoutSystemId);
}

} // namespace htmlview::sanitizer
