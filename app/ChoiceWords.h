// SPDX-License-Identifier: MIT
#pragma once

#include "stylegen/StyleCode.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The words that name a choice's values: the command line reads them (--type=flat) and the
// remembered choice is stored in them, so a value keeps its meaning whatever order the enums
// take.
namespace app {

template<typename T> struct ChoiceWord
{
    std::string_view word; // lower case
    T value;
};

// The scroll bar types by selector index.
inline constexpr std::array<ChoiceWord<std::int32_t>, 3> typeWords = { {
    { "basic", 0 },
    { "flat", 1 },
    { "shadow", 2 },
} };

inline constexpr std::array<ChoiceWord<stylegen::BarWidth>, 3> widthWords = { {
    { "auto", stylegen::BarWidth::Auto },
    { "thin", stylegen::BarWidth::Thin },
    { "none", stylegen::BarWidth::None },
} };

// The scopes but the class one, which is written as "." and the class name.
inline constexpr std::array<ChoiceWord<stylegen::Scope>, 3> scopeWords = { {
    { "html", stylegen::Scope::Html },
    { "all", stylegen::Scope::All },
    { "viewport", stylegen::Scope::Viewport },
} };
inline constexpr char classScopeMark = '.';

// The word of a value; empty for a value without one.
template<typename T, std::size_t N>
constexpr std::string_view wordOf(const std::array<ChoiceWord<T>, N> &words, T value)
{
    for (const ChoiceWord<T> &w : words)
        if (w.value == value)
            return w.word;
    return {};
}

// The value of a word, its letters in either case (ASCII only, as they are written).
template<typename T, std::size_t N>
constexpr std::optional<T> valueOfWord(const std::array<ChoiceWord<T>, N> &words,
                                       std::string_view text)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (const ChoiceWord<T> &w : words) {
        if (w.word.size() != text.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; same && i < text.size(); ++i)
            same = lower(text[i]) == w.word[i];
        if (same)
            return w.value;
    }
    return std::nullopt;
}

} // namespace app
