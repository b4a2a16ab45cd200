// SPDX-License-Identifier: MIT
#pragma once

#include <litehtml.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace htmlview {

// The tags of the elements the engine can make of a sanitized page: every tag the text opens,
// and those the parser adds of its own accord (html, head, body, a table's tbody, tr and
// colgroup, the p of a stray </p>, the br of a stray </br>). Sorted, without repeats.
std::vector<std::string> pageTags(std::string_view html);

// A style sheet without the selectors that name a tag outside `tags` (in any of their compound
// selectors), and without the rules left with none; rules keep their order, so what does match
// is applied as before. A sheet it does not follow (at-rules, nested blocks) comes back whole.
std::string pruneStyleSheet(std::string_view css, const std::vector<std::string> &tags);

// The user-agent style sheet, kept in versions pruned to the tags of a page. The engine tries
// every selector of the sheet on every element; most of the sheet names elements a page of the
// program's never holds, and a page of the program's is the same few tags from load to load.
class UserAgentSheets
{
public:
    // How many pruned versions are kept; pages with other tags cost a sheet's parse.
    static constexpr std::size_t maxVersions = 16;

    // The sheet for pages with a document type, and the one for pages in quirks mode.
    UserAgentSheets(std::string standards, std::string quirks);

    // Parses a sanitized page with the rules of the sheet that can match its elements, or with
    // the whole sheet if the engine made an element of a tag pageTags() did not foresee. The
    // document holds on to the sheet it was parsed with.
    litehtml::document::ptr parse(const std::string &html, bool quirksMode,
                                  litehtml::document_container *container,
                                  litehtml::css *userStyles);

private:
    std::shared_ptr<litehtml::context> context(bool quirksMode,
                                               const std::vector<std::string> *tags);

    std::string m_standards;
    std::string m_quirks;
    std::unordered_map<std::string, std::shared_ptr<litehtml::context>> m_contexts;
};

} // namespace htmlview
