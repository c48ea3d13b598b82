#include "preference_file.h"

#include <QtCore/qstringconverter.h>

namespace skyreckon::model {

namespace {

// Whether the bytes are a store file: UTF-8 text whose lines are empty, comments, section
// headers or key=value entries. QSettings reports a format error only for a broken section
// header and rebuilds the whole file from what it could parse when it writes; a file that fails
// this check is neither read nor written.
bool wellFormed(const QByteArray& bytes) {
    if (bytes.contains('\0')) return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const bool byteOrderMark = bytes.startsWith("\xef\xbb\xbf");
    const QString text = decoder.decode(byteOrderMark ? bytes.sliced(3) : bytes);
    if (decoder.hasError()) return false;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) ||
            line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']'))) return false;
            continue;
        }
        if (!line.contains(QLatin1Char('='))) return false;
    }
    return true;
}

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool isLineSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isHexDigit(char16_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One logical line of the file from pos, as QSettings splits its INI files: leading white space
// (line breaks included) is skipped, a line that starts with ';' is a comment, a ';' outside
// quotes ends the line, a line break inside quotes or after a backslash continues it. Gives the
// line's start and length and the position of its first '=' outside quotes (or -1); false at
// the end of the data.
bool nextLogicalLine(const QByteArray& data, qsizetype& pos, qsizetype& lineStart,
                     qsizetype& lineLength, qsizetype& equalsPos) {
    const qsizetype n = data.size();
    bool inQuotes = false;
    equalsPos = -1;
    lineStart = pos;
    while (lineStart < n && isLineSpace(data[lineStart])) ++lineStart;
    qsizetype i = lineStart;
    while (i < n) {
        const char ch = data[i++];
        if (ch == '=') {
            if (!inQuotes && equalsPos == -1) equalsPos = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            if (i == lineStart + 1) {
                ++lineStart;
            } else if (!inQuotes) {
                --i;
                break;
            }
        } else if (ch == '\\') {
            if (i < n) {
                const char escaped = data[i++];
                if (i < n) {
                    const char next = data[i];
                    if ((escaped == '\n' && next == '\r') || (escaped == '\r' && next == '\n')) ++i;
                }
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else if (ch == ';') {
            if (i == lineStart + 1) {
                while (i < n && data[i] != '\n' && data[i] != '\r') ++i;
                while (i < n && isLineSpace(data[i])) ++i;
                lineStart = i;
            } else if (!inQuotes) {
                --i;
                break;
            }
        }
    }
    pos = i;
    lineLength = i - lineStart;
    return lineLength > 0;
}

// A key as written in the file: UTF-8, where '\\' stands for '/', and %XX and %UXXXX for other
// characters.
QString unescapedKey(QByteArrayView bytes) {
    const QString decoded = QString::fromUtf8(bytes);
    QString key;
    key.reserve(decoded.size());
    qsizetype i = 0;
    while (i < decoded.size()) {
        const QChar ch = decoded[i];
        if (ch == QLatin1Char('\\')) {
            key += QLatin1Char('/');
            ++i;
            continue;
        }
        if (ch != QLatin1Char('%') || i == decoded.size() - 1) {
            key += ch;
            ++i;
            continue;
        }
        qsizetype first = i + 1;
        qsizetype digits = 2;
        if (decoded[first] == QLatin1Char('U')) {
            ++first;
            digits = 4;
        }
        bool ok = first + digits <= decoded.size();
        const ushort code = ok ? QStringView(decoded).sliced(first, digits).toUShort(&ok, 16) : 0;
        if (!ok) {
            key += QLatin1Char('%');
            ++i;
            continue;
        }
        key += QChar(code);
        i = first + digits;
    }
    return key;
}

struct UnescapedValue {
    QString text;
    bool isList = false;  // an unquoted ',' made the value a list
};

void chopTrailingBlanks(QString& text, qsizetype limit) {
    while (text.size() > limit &&
           (text.back() == QLatin1Char(' ') || text.back() == QLatin1Char('\t')))
        text.chop(1);
}

// A value as written in the file: surrounding blanks dropped unless quoted, C escapes (\n, \t,
// \", \\, \xHH…, octal), a backslash before a line break continues the value, text outside the
// escapes is UTF-8, and an unquoted ',' separates the items of a list.
UnescapedValue unescapedValue(const QByteArray& data, qsizetype from, qsizetype to) {
    UnescapedValue value;
    QString& text = value.text;
    bool inQuotes = false;
    bool currentQuoted = false;
    qsizetype i = from;
    auto skipBlanks = [&] {
        while (i < to && (data[i] == ' ' || data[i] == '\t')) ++i;
    };
    skipBlanks();
    qsizetype chopLimit = 0;
    QStringDecoder fromUtf8(
        QStringDecoder::Utf8);  // one stream: a byte order mark at its start is dropped
    while (i < to) {
        const char ch = data[i];
        if (ch == '\\') {
            ++i;
            if (i >= to) return value;  // a backslash at the very end: the blanks before it stay
            const char code = data[i++];
            char plain = 0;
            switch (code) {
                case 'a':
                    plain = '\a';
                    break;
                case 'b':
                    plain = '\b';
                    break;
                case 'f':
                    plain = '\f';
                    break;
                case 'n':
                    plain = '\n';
                    break;
                case 'r':
                    plain = '\r';
                    break;
                case 't':
                    plain = '\t';
                    break;
                case 'v':
                    plain = '\v';
                    break;
                case '"':
                case '?':
                case '\'':
                case '\\':
                    plain = code;
                    break;
                default:
                    break;
            }
            if (plain) {
                text += QLatin1Char(plain);
            } else if ((code == 'x' && i < to && hexValue(data[i]) >= 0) ||
                       (code >= '0' && code <= '7')) {
                const bool hex = code == 'x';
                unsigned escaped = hex ? 0u : unsigned(code - '0');
                while (i < to) {
                    const int digit = hex ? hexValue(data[i])
                                          : (data[i] >= '0' && data[i] <= '7' ? data[i] - '0' : -1);
                    if (digit < 0) break;
                    escaped = escaped * (hex ? 16u : 8u) + unsigned(digit);
                    ++i;
                }
                text += QChar(char16_t(escaped & 0xffffu));
            } else if (code == '\n' || code == '\r') {
                if (i < to) {
                    const char next = data[i];
                    if ((next == '\n' || next == '\r') && next != code) ++i;
                }
            }  // any other escaped character is dropped
            chopLimit = text.size();
        } else if (ch == '"') {
            ++i;
            currentQuoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipBlanks();
                chopLimit = text.size();
            }
        } else if (ch == ',' && !inQuotes) {
            // A list: its items are of no use to the store, which reads one text per key.
            value.isList = true;
            if (!currentQuoted) chopTrailingBlanks(text, chopLimit);
            text.clear();
            currentQuoted = false;
            ++i;
            skipBlanks();
            chopLimit = 0;
        } else {
            qsizetype j = i + 1;
            while (j < to && data[j] != '\\' && data[j] != '"' && data[j] != ',') ++j;
            text += fromUtf8(QByteArrayView(data).sliced(i, j - i));
            i = j;
        }
    }
    if (!currentQuoted) chopTrailingBlanks(text, chopLimit);
    return value;
}

// The text that a stored value stands for: "@@…" is a text that starts with '@', "@String(…)"
// a text with zero characters; the other "@Type(…)" forms hold values that are not texts.
std::optional<QString> textOf(const QString& stored) {
    if (!stored.startsWith(QLatin1Char('@'))) return stored;
    if (stored.endsWith(QLatin1Char(')'))) {
        if (stored.startsWith(QLatin1String("@String("))) return stored.mid(8, stored.size() - 9);
        for (const char* typed :
             {"@ByteArray(", "@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point("}) {
            if (stored.startsWith(QLatin1String(typed))) return std::nullopt;
        }
        if (stored == QLatin1String("@Invalid()")) return std::nullopt;
    }
    if (stored.startsWith(QLatin1String("@@"))) return stored.mid(1);
    return stored;
}

}  // namespace

std::optional<PreferenceFile> PreferenceFile::parse(QByteArray bytes) {
    if (!wellFormed(bytes)) return std::nullopt;
    PreferenceFile file(std::move(bytes));
    file.scan();
    return file;
}

void PreferenceFile::scan() {
    m_entries.clear();
    m_sections.clear();
    qsizetype pos = m_bytes.startsWith("\xef\xbb\xbf") ? 3 : 0;  // a UTF-8 byte order mark
    qsizetype lineStart = 0, lineLength = 0, equalsPos = -1;
    bool topLevel = true;
    while (nextLogicalLine(m_bytes, pos, lineStart, lineLength, equalsPos)) {
        const qsizetype lineEnd = lineStart + lineLength;
        if (m_bytes[lineStart] == '[') {
            qsizetype close = m_bytes.indexOf(']', lineStart);
            if (close == -1 || close >= lineEnd) close = lineEnd;
            const QByteArray name = m_bytes.mid(lineStart + 1, close - lineStart - 1).trimmed();
            topLevel = name.compare("general", Qt::CaseInsensitive) == 0;
            m_sections.append({lineStart, lineEnd, topLevel});
            continue;
        }
        if (equalsPos == -1) continue;
        const QByteArrayView key = QByteArrayView(m_bytes).sliced(lineStart, equalsPos - lineStart);
        m_entries.append({unescapedKey(key.trimmed()), equalsPos + 1, lineEnd, topLevel});
    }
}

std::optional<QString> PreferenceFile::value(const QString& key) const {
    for (auto e = m_entries.crbegin(); e != m_entries.crend(); ++e) {
        if (e->topLevel && e->key == key) {
            const UnescapedValue stored = unescapedValue(m_bytes, e->valueStart, e->lineEnd);
            if (stored.isList) return std::nullopt;
            return textOf(stored.text);
        }
    }
    return std::nullopt;
}

QByteArray PreferenceFile::lineBreak() const {
    const qsizetype newline = m_bytes.indexOf('\n');
    return newline > 0 && m_bytes[newline - 1] == '\r' ? QByteArrayLiteral("\r\n")
                                                       : QByteArrayLiteral("\n");
}

qsizetype PreferenceFile::afterLineBreak(qsizetype pos) const {
    while (pos < m_bytes.size() && m_bytes[pos] != '\n' && m_bytes[pos] != '\r') ++pos;
    if (pos == m_bytes.size()) return -1;
    if (m_bytes[pos] == '\r' && pos + 1 < m_bytes.size() && m_bytes[pos + 1] == '\n') ++pos;
    return pos + 1;
}

void PreferenceFile::setValue(const QString& key, const QString& text) {
    const QByteArray escaped = escapedValue(text);
    for (auto e = m_entries.crbegin(); e != m_entries.crend(); ++e) {
        if (e->topLevel && e->key == key) {
            // Replace the value between the blanks after '=' and those before the line's end
            // (or its comment), keeping the key as spelt and any comment.
            qsizetype start = e->valueStart;
            while (start < e->lineEnd && (m_bytes[start] == ' ' || m_bytes[start] == '\t')) ++start;
            qsizetype end = e->lineEnd;
            while (end > start && (m_bytes[end - 1] == ' ' || m_bytes[end - 1] == '\t')) --end;
            m_bytes.replace(start, end - start, escaped);
            scan();
            return;
        }
    }

    const QByteArray eol = lineBreak();
    const QByteArray line = escapedKey(key) + '=' + escaped + eol;
    // After the last top-level key, or else under the last [General] header.
    qsizetype anchor = -1;
    for (const Entry& e : m_entries) {
        if (e.topLevel) anchor = std::max(anchor, e.lineEnd);
    }
    for (const Section& s : m_sections) {
        if (s.topLevel) anchor = std::max(anchor, s.lineEnd);
    }
    if (anchor >= 0) {
        const qsizetype at = afterLineBreak(anchor);
        if (at < 0)
            m_bytes += eol + line;
        else
            m_bytes.insert(at, line);
    } else if (!m_sections.isEmpty()) {
        // Before the first section, where QSettings puts [General].
        m_bytes.insert(m_sections.first().lineStart, "[General]" + eol + line + eol);
    } else {
        // A file of comments and blank lines only, or an empty one.
        if (!m_bytes.isEmpty() && !m_bytes.endsWith('\n') && !m_bytes.endsWith('\r'))
            m_bytes += eol;
        m_bytes += "[General]" + eol + line;
    }
    scan();
}

QByteArray PreferenceFile::escapedKey(const QString& key) {
    QByteArray out;
    for (const QChar qc : key) {
        const char16_t ch = qc.unicode();
        if (ch == '/') {
            out += '\\';
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                   (ch >= '0' && ch <= '9') || ch == '_' || ch == '-' || ch == '.') {
            out += char(ch);
        } else if (ch <= 0xff) {
            out += '%';
            out += kHexDigits[ch / 16];
            out += kHexDigits[ch % 16];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4) out += kHexDigits[(ch >> shift) & 0xf];
        }
    }
    return out;
}

QByteArray PreferenceFile::escapedValue(const QString& text) {
    // A text with zero characters is wrapped in @String(…); one that starts with '@' gets a
    // second '@', so it is never taken for a typed value.
    QString s = text;
    if (s.contains(QChar(u'\0')))
        s = QLatin1String("@String(") + s + QLatin1Char(')');
    else if (s.startsWith(QLatin1Char('@')))
        s.prepend(QLatin1Char('@'));

    QByteArray out;
    out.reserve(s.size() + s.size() / 2 + 2);
    bool needsQuotes = false;
    bool escapeNextIfHexDigit = false;  // after \xHH or \0, so a following digit is not taken in
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t ch = s[i].unicode();
        if (ch == ';' || ch == ',' || ch == '=') needsQuotes = true;
        if (escapeNextIfHexDigit && isHexDigit(ch)) {
            out += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        escapeNextIfHexDigit = false;
        switch (ch) {
            case u'\0':
                out += "\\0";
                escapeNextIfHexDigit = true;
                break;
            case u'\a':
                out += "\\a";
                break;
            case u'\b':
                out += "\\b";
                break;
            case u'\f':
                out += "\\f";
                break;
            case u'\n':
                out += "\\n";
                break;
            case u'\r':
                out += "\\r";
                break;
            case u'\t':
                out += "\\t";
                break;
            case u'\v':
                out += "\\v";
                break;
            case u'"':
            case u'\\':
                out += '\\';
                out += char(ch);
                break;
            default:
                if (ch <= 0x1f) {
                    out += "\\x" + QByteArray::number(ch, 16);
                    escapeNextIfHexDigit = true;
                } else if (ch < 0x80) {
                    out += char(ch);
                } else {
                    // UTF-8, a surrogate pair as the one character it encodes.
                    const qsizetype length =
                        QChar::isHighSurrogate(ch) && i + 1 < s.size() && s[i + 1].isLowSurrogate()
                            ? 2
                            : 1;
                    out += QStringView(s).mid(i, length).toUtf8();
                    i += length - 1;
                }
        }
    }
    if (needsQuotes || (!out.isEmpty() && (out.front() == ' ' || out.back() == ' '))) {
        out.prepend('"');
        out += '"';
    }
    return out;
}

}  // namespace skyreckon::model
