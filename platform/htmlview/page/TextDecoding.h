// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <string>

namespace htmlview::sanitizer {

// The page's text as UTF-8: a byte-order mark is honoured, bytes that are not UTF-8 are read as
// Windows-1252, and NUL characters are replaced.
std::string decodeToUtf8(const QByteArray &bytes);

// The first maxBytes bytes of a page. When that cuts a UTF-8 sequence in two, the cut sequence
// is left out too, so that a UTF-8 page still reads as UTF-8.
QByteArray truncatePage(const QByteArray &bytes, qsizetype maxBytes);

} // namespace htmlview::sanitizer
