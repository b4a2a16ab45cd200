// SPDX-License-Identifier: MIT
#include "htmlview/page/TextDecoding.h"

#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <initializer_list>

namespace htmlview::sanitizer {

namespace {

// Windows-1252 in 0x80..0x9F; the rest of the code page matches Latin-1.
constexpr std::array<char16_t, 32> cp1252High = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

// One byte gives one UTF-16 unit, so the length is known beforehand. Byte 0x80 takes table entry
// 0, U+20AC, and 0xE9 becomes U+00E9 directly. Bytes without a character in the table become
// U+FFFD.
QString fromWindows1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text[i] = (byte >= 0x80 && byte < 0xA0) ? QChar(cp1252High[byte - 0x80]) : QChar(byte);
    }
    return text;
}

// The comparison is made on unsigned values: where char is signed, a byte such as 0xEF would be
// negative and match no prefix.
bool startsWith(const QByteArray &bytes, std::initializer_list<unsigned char> prefix)
{
    if (bytes.size() < static_cast<qsizetype>(prefix.size()))
        return false;
    return std::equal(prefix.begin(), prefix.end(), bytes.begin(),
                      [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); });
}

} // namespace

// A byte-order mark decides the encoding for good; the fallback to Windows-1252 is tried only
// without one. It then applies to the whole page, even if a single sequence is bad.
std::string decodeToUtf8(const QByteArray &bytes)
{
    QString text;
    if (startsWith(bytes, { 0xEF, 0xBB, 0xBF })) {
        text = QString::fromUtf8(bytes.mid(3));
    } else if (startsWith(bytes, { 0xFF, 0xFE }) || startsWith(bytes, { 0xFE, 0xFF })) {
        QStringDecoder decoder(bytes.startsWith('\xFF') ? QStringDecoder::Utf16LE
                                                        : QStringDecoder::Utf16BE);
        text = decoder(bytes.mid(2));
    } else {
        // Stateless makes an incomplete sequence at the end an error instead of something kept for
        // a next call.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = decoder(bytes);
        if (decoder.hasError())
            text = fromWindows1252(bytes);
    }
    text.replace(QChar(u'\0'), QChar(QChar::ReplacementCharacter));
    return text.toStdString();
}

// Looks back from the cut for the last lead byte, over at most three continuation bytes
// (10xxxxxx), and reads the sequence's length from it. If the head ends in E2 82, the start of a
// three-byte sequence, lead + 3 lies beyond the end and both bytes go; a sequence that just fits
// stays.
QByteArray truncatePage(const QByteArray &bytes, qsizetype maxBytes)
{
    QByteArray head = bytes.left(maxBytes);
    if (bytes.size() <= maxBytes || head.isEmpty())
        return head;
    qsizetype lead = head.size() - 1;
    while (lead > 0 && lead > head.size() - 4
           && (static_cast<unsigned char>(head[lead]) & 0xC0) == 0x80)
        --lead;
    const auto first = static_cast<unsigned char>(head[lead]);
    const int length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    if (lead + length > head.size())
        head.truncate(lead);
    return head;
}

} // namespace htmlview::sanitizer
