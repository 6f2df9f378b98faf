#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace sonabrel {

// An INI file as an ordered document: sections in the order they were first created, keys in the
// order they were added. Keys are kept in lower case, values trimmed. The layout of the written
// text ("key = value", a blank line after each section) is part of the file contract, which is why
// this exists instead of QSettings (that one reorders keys and escapes values).
class IniDocument {
public:
    // Reads whatever can be read: damaged lines are dropped, never fatal (see the .cpp for the rules).
    static IniDocument parse(const QByteArray& text);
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

    // The key of the first value that holds a line break, if any: such a value cannot be written.
    std::optional<QString> first_unwritable_key() const;

private:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        QList<Entry> entries;
    };

    Section* find(const QString& section);
    const Section* find(const QString& section) const;

    QList<Section> sections_;
};

}  // namespace sonabrel
