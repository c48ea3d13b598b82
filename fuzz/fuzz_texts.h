// Texts out of a fuzzer's bytes, for the harnesses of the model (Qt).
//
// Four flavours chosen by one selector byte: texts built from the characters a number field
// keeps, mixed with white space and lookalikes (non-breaking and ideographic spaces, the minus
// sign U+2212, Arabic-Indic and full-width digits, an exponent letter, a lone surrogate), which
// is where the readings of the inputs have their edges; whole numbers written out, the edges of
// the 32- and 64-bit ranges among them (random digits seldom hit -9223372036854775808 exactly);
// any UTF-8 byte sequence; and any UTF-16 code units (what a preference store could hand back).
#pragma once

#include "fuzz_numbers.h"

#include <QtCore/qstring.h>

#include <string>

namespace fuzz {

inline QChar numberishChar(std::uint8_t b) {
    static const char16_t rare[] = {u' ', u'\t',  u'\n',  u'\r',  0x00A0, 0x3000, 0x2212, u'e',
                                    u'E', 0x0663, 0xFF11, 0xFFFD, 0xD800, u'\0',  0x0085, u'x',
                                    u'/', u':',   0x2009, u'i',   u'n',   u'f',   0x00B0, 0x2032};
    static const char16_t common[] = u"0123456789.,-+";
    if (b < 200) return QChar(common[b % 14]);
    return QChar(rare[b % std::size(rare)]);
}

inline QString anyText(FuzzedDataProvider& in, std::size_t maxLength = 48) {
    const int flavour = in.ConsumeIntegralInRange<int>(0, 8);
    if (flavour == 8) {
        const std::int64_t n = anyInt64(in, -100, 100);
        const int nudge = in.ConsumeIntegralInRange<int>(-1, 1);  // one beyond an edge, as text
        QString text = QString::number(n);
        if (nudge != 0 && !text.isEmpty() && text.back() != u'9' && text.back() != u'0')
            text.back() = QChar(text.back().unicode() + nudge);
        return in.ConsumeBool() ? text : QStringLiteral(" ") + text + QStringLiteral(" ");
    }
    // Now and then a long text: a run of several hundred digits reaches beyond a double.
    const std::size_t length = in.ConsumeIntegralInRange<std::size_t>(
        0, in.ConsumeIntegralInRange<int>(0, 15) == 0 ? 4 * maxLength + 340 : maxLength);
    if (flavour == 6) {
        const std::string bytes = in.ConsumeBytesAsString(length);
        return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    }
    if (flavour == 7) {
        const std::string bytes = in.ConsumeBytesAsString(2 * length);
        return QString(reinterpret_cast<const QChar*>(bytes.data()), qsizetype(bytes.size() / 2));
    }
    QString text;
    text.reserve(qsizetype(length));
    for (std::size_t i = 0; i < length && in.remaining_bytes() > 0; ++i) {
        const std::uint8_t b = in.ConsumeIntegral<std::uint8_t>();
        // A repeated digit makes long numbers cheap to reach.
        if (b == 255) {
            const int run = in.ConsumeIntegralInRange<int>(1, 400);
            text.append(QString(run, QChar(u'0' + in.ConsumeIntegralInRange<int>(0, 9))));
            continue;
        }
        text.append(numberishChar(b));
    }
    return text;
}

inline std::string printable(const QString& text) {
    std::string out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x7F)
            out += char(u);
        else {
            char buffer[10];
            std::snprintf(buffer, sizeof buffer, "\\u%04X", unsigned(u));
            out += buffer;
        }
    }
    return '"' + out + '"';
}

}  // namespace fuzz
