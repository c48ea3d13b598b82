// PreferenceFile: the text of a preference store file, in the INI form that QSettings writes for
// a file-backed store (~/.config/Skyreckon/Skyreckon.conf on Linux): UTF-8, the keys of the top
// level in the [General] section, values escaped and quoted as QSettings escapes and quotes
// them. It reads the values of top-level keys as QSettings reads them and changes the values of
// some keys while keeping every other byte of the file (comments, other sections, other keys,
// their order and spelling, line endings) exactly as it was. The store reads and writes its file
// through this, never through QSettings' process-wide cache of parsed files, so a change by
// another process is always seen and never written back over.
#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <optional>

namespace skyreckon::model {

class PreferenceFile {
public:
    // The file's bytes, or absent when they are not a well-formed store file: not UTF-8, a
    // zero byte, a section header without its ']', or a line that is neither empty, a comment,
    // a section header nor key=value. An empty text is a well-formed file without keys.
    static std::optional<PreferenceFile> parse(QByteArray bytes);

    // The text of a top-level key as QSettings reads it (the last entry wins), or absent: no
    // such key, or a value that QSettings reads as something other than one text (a list, a
    // byte array, an invalid or typed value).
    std::optional<QString> value(const QString& key) const;
    // Sets a top-level key: the value of its last entry is replaced in place; a new key is added
    // after the last top-level key, or in a new [General] section before the first section.
    void setValue(const QString& key, const QString& text);

    const QByteArray& bytes() const { return m_bytes; }

    // How QSettings writes a key and a text value into the file.
    static QByteArray escapedKey(const QString& key);
    static QByteArray escapedValue(const QString& text);

private:
    struct Entry {
        QString key;           // unescaped
        qsizetype valueStart;  // first byte after '='
        qsizetype lineEnd;     // end of the logical line (before its line break or comment)
        bool topLevel;         // before any section, or in a [General] section
    };
    struct Section {
        qsizetype lineStart;
        qsizetype lineEnd;
        bool topLevel;  // [General]
    };

    explicit PreferenceFile(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    void scan();
    qsizetype afterLineBreak(qsizetype pos) const;
    QByteArray lineBreak() const;

    QByteArray m_bytes;
    QList<Entry> m_entries;
    QList<Section> m_sections;
};

}  // namespace skyreckon::model
