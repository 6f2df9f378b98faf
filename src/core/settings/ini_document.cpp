#include "core/settings/ini_document.h"

namespace sonabrel {

namespace {

bool holds_control_characters(const QString& line) {
    for (QChar c : line) {
        if (c.unicode() < 0x20 && c != QLatin1Char('\t')) {
            return true;
        }
        if (c == QChar::ReplacementCharacter) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Rules for damaged files: a UTF-8 byte order mark and CR line ends are accepted; comment lines,
// lines without "=", lines before any section and lines holding binary garbage are dropped; a
// section header without its closing bracket still names its section; a repeated section is merged
// into the first one and a repeated key keeps its first value.
IniDocument IniDocument::parse(const QByteArray& text) {
    IniDocument document;
    QByteArray bytes = text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes.remove(0, 3);
    }
    const QString decoded = QString::fromUtf8(bytes);
    Section* current = nullptr;
    QString current_name;
    for (QString line : decoded.split(QLatin1Char('\n'))) {
        line.remove(QLatin1Char('\r'));
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) ||
            trimmed.startsWith(QLatin1Char('#'))) {
            continue;
        }
        if (holds_control_characters(trimmed)) {
            continue;
        }
        if (trimmed.startsWith(QLatin1Char('['))) {
            QString name = trimmed.mid(1);
            const qsizetype close = name.lastIndexOf(QLatin1Char(']'));
            if (close >= 0) {
                name.truncate(close);
            }
            name = name.trimmed();
            if (name.isEmpty()) {
                current = nullptr;
                continue;
            }
            document.add_section(name);
            current = document.find(name);
            current_name = name;
            continue;
        }
        const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
        if (equals <= 0 || current == nullptr) {
            continue;
        }
        const QString key = trimmed.left(equals).trimmed().toLower();
        if (key.isEmpty() || document.has_key(current_name, key)) {
            continue;
        }
        current->entries.append({key, trimmed.mid(equals + 1).trimmed()});
    }
    return document;
}

QByteArray IniDocument::serialize() const {
    QString out;
    for (const Section& section : sections_) {
        out += QLatin1Char('[') + section.name + QLatin1String("]\n");
        for (const Entry& entry : section.entries) {
            out += entry.key + QLatin1String(" = ") + entry.value + QLatin1Char('\n');
        }
        out += QLatin1Char('\n');
    }
    return out.toUtf8();
}

bool IniDocument::has_section(const QString& section) const {
    return find(section) != nullptr;
}

bool IniDocument::has_key(const QString& section, const QString& key) const {
    return value(section, key).has_value();
}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const {
    const Section* found = find(section);
    if (found == nullptr) {
        return std::nullopt;
    }
    const QString wanted = key.toLower();
    for (const Entry& entry : found->entries) {
        if (entry.key == wanted) {
            return entry.value;
        }
    }
    return std::nullopt;
}

QString IniDocument::value_or(const QString& section, const QString& key, const QString& fallback) const {
    return value(section, key).value_or(fallback);
}

QStringList IniDocument::sections() const {
    QStringList names;
    for (const Section& section : sections_) {
        names << section.name;
    }
    return names;
}

QStringList IniDocument::keys(const QString& section) const {
    QStringList names;
    if (const Section* found = find(section)) {
        for (const Entry& entry : found->entries) {
            names << entry.key;
        }
    }
    return names;
}

void IniDocument::add_section(const QString& section) {
    if (find(section) == nullptr) {
        sections_.append({section, {}});
    }
}

void IniDocument::set(const QString& section, const QString& key, const QString& value) {
    add_section(section);
    Section* found = find(section);
    const QString wanted = key.toLower();
    const QString stored = value.trimmed();
    for (Entry& entry : found->entries) {
        if (entry.key == wanted) {
            entry.value = stored;
            return;
        }
    }
    found->entries.append({wanted, stored});
}

std::optional<QString> IniDocument::first_unwritable_key() const {
    for (const Section& section : sections_) {
        for (const Entry& entry : section.entries) {
            if (entry.value.contains(QLatin1Char('\n')) || entry.value.contains(QLatin1Char('\r'))) {
                return entry.key;
            }
        }
    }
    return std::nullopt;
}

IniDocument::Section* IniDocument::find(const QString& section) {
    for (Section& candidate : sections_) {
        if (candidate.name == section) {
            return &candidate;
        }
    }
    return nullptr;
}

const IniDocument::Section* IniDocument::find(const QString& section) const {
    for (const Section& candidate : sections_) {
        if (candidate.name == section) {
            return &candidate;
        }
    }
    return nullptr;
}

}  // namespace sonabrel
