#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace sonabrel {

// What a parse had to leave out or guess: lines that could not be read as they stand (invalid
// UTF-8, NUL bytes, a key line without "=" or before any section, a repeated key, a section header
// without its closing bracket). Comments, blank lines, a byte order mark and CR line ends are not
// damage: nothing of the user's is lost on them.
struct IniDamage {
    qsizetype lines = 0;       // how many lines were left out or repaired
    qsizetype first_line = 0;  // the first of them, counted from 1; 0 when there is none

    bool any() const { return lines > 0; }
};

// Why a document cannot be written so that it reads back identical.
struct IniUnwritable {
    enum class Reason { LineBreak, NulCharacter, InvalidText, BadKey, BadSection };
    Reason reason;
    QString section;
    QString key;  // empty when the section name itself is the problem
};

// An INI file as an ordered document: sections in the order they were first created, keys in the
// order they were added. Keys are kept in lower case, values trimmed. The layout of the written
// text ("key = value", a blank line after each section) is part of the file contract, which is why
// this exists instead of QSettings (that one reorders keys and escapes values).
class IniDocument {
public:
    // Reads whatever can be read, in time linear in the size of the text: damaged lines are left
    // out, never fatal, and counted in `damage` when given (see the .cpp for the rules).
    static IniDocument parse(const QByteArray& text, IniDamage* damage = nullptr);
    QByteArray serialize() const;

    bool has_section(const QString& section) const;
    bool has_key(const QString& section, const QString& key) const;
    std::optional<QString> value(const QString& section, const QString& key) const;
    QString value_or(const QString& section, const QString& key, const QString& fallback = {}) const;

    QStringList sections() const;
    QStringList keys(const QString& section) const;

    void add_section(const QString& section);
    // Sets the value, appending the section and the key when they are missing.
    void set(const QString& section, const QString& key, const QString& value);
    bool is_empty() const { return sections_.isEmpty(); }

    // The first section, key or value that would not read back as it is held (a line break or NUL
    // in a value, a key with "=" or blanks at its ends, ...): such a document must not be written.
    std::optional<IniUnwritable> first_unwritable() const;

    // Same sections, keys and values in the same order.
    bool operator==(const IniDocument& other) const;

private:
    struct Entry {
        QString key;
        QString value;

        bool operator==(const Entry&) const = default;
    };
    struct Section {
        QString name;
        QList<Entry> entries;
        QHash<QString, qsizetype> key_index;  // key -> position in entries
    };

    Section* find(const QString& section);
    const Section* find(const QString& section) const;
    Section& section_for(const QString& section);
    // Appends the entry unless the key is there already; false when it was.
    static bool append(Section& section, const QString& key, const QString& value);

    QList<Section> sections_;
    QHash<QString, qsizetype> section_index_;  // name -> position in sections_
};

}  // namespace sonabrel
