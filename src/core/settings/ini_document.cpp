#include "core/settings/ini_document.h"

#include <QStringDecoder>

#include <QByteArrayView>

#include <algorithm>

namespace sonabrel {

namespace {

bool is_control(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

bool holds_control(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(), is_control);
}

// What is left of a damaged section name: invalid UTF-8 (decoded as U+FFFD) and control bytes go.
QString cleaned_name(QString name) {
    name.removeIf([](QChar c) { return is_control(c) || c == QChar::ReplacementCharacter; });
    return name.trimmed();
}

bool key_reads_back(const QString& key) {
    return !key.isEmpty() && key == key.trimmed() && key == key.toLower() && !key.contains(QLatin1Char('=')) &&
           !key.startsWith(QLatin1Char('[')) && !key.startsWith(QLatin1Char(';')) &&
           !key.startsWith(QLatin1Char('#')) && !holds_control(key) && key.isValidUtf16();
}

bool section_reads_back(const QString& name) {
    return !name.isEmpty() && name == name.trimmed() && !holds_control(name) && name.isValidUtf16();
}

class DamageCounter {
public:
    explicit DamageCounter(IniDamage* out) : out_(out) {}
    void note(qsizetype line) {
        if (out_ != nullptr) {
            if (out_->lines++ == 0) {
                out_->first_line = line;
            }
        }
    }

private:
    IniDamage* out_;
};

}  // namespace

// Lines end at LF, CR or CR LF. A line that is blank or starts with ";" or "#" is skipped. A line
// starting with "[" names a section up to its last "]"; a header without "]", with text after it,
// with NUL bytes or invalid UTF-8 is repaired by dropping the bad part and counted as damage, so
// the keys below it stay in their own section instead of falling into the previous one. Any other
// line is "key = value"; it is left out (and counted) when it holds a NUL byte or invalid UTF-8,
// has no "=", an empty key or one with control characters, stands before any section, or repeats
// a key of its section (the first value wins). A repeated section is merged into the first one.
IniDocument IniDocument::parse(const QByteArray& text, IniDamage* damage) {
    if (damage != nullptr) {
        *damage = IniDamage();
    }
    DamageCounter counter(damage);
    IniDocument document;
    QByteArrayView bytes(text);
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes = bytes.sliced(3);
    }
    Section* current = nullptr;
    qsizetype line_number = 0;
    qsizetype start = 0;
    const qsizetype size = bytes.size();
    while (start < size) {
        qsizetype end = start;
        while (end < size && bytes[end] != '\n' && bytes[end] != '\r') {
            ++end;
        }
        const QByteArrayView raw = bytes.sliced(start, end - start);
        // A CR LF pair is one line end; a lone CR or LF is one too.
        start = end + ((end + 1 < size && bytes[end] == '\r' && bytes[end + 1] == '\n') ? 2 : 1);
        ++line_number;

        const bool valid = raw.isValidUtf8();
        const bool has_nul = raw.contains('\0');
        // Decoded as it stands: a U+FEFF at the start of a line is text there (a key may begin with
        // it), not a byte-order mark to drop; only the file's own first one is a mark.
        QStringDecoder decode(QStringConverter::Utf8,
                              QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        const QString line = QString(decode(raw)).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        if (line.startsWith(QLatin1Char('['))) {
            QString name = line.mid(1);
            const qsizetype close = name.lastIndexOf(QLatin1Char(']'));
            bool damaged = !valid || holds_control(name);
            if (close < 0 || !name.mid(close + 1).trimmed().isEmpty()) {
                damaged = true;
            }
            if (close >= 0) {
                name.truncate(close);
            }
            name = damaged ? cleaned_name(name) : name.trimmed();
            if (damaged) {
                counter.note(line_number);
            }
            if (name.isEmpty()) {
                if (!damaged) {
                    counter.note(line_number);
                }
                current = nullptr;
                continue;
            }
            current = &document.section_for(name);
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!valid || has_nul || equals <= 0 || current == nullptr) {
            counter.note(line_number);
            continue;
        }
        const QString key = line.left(equals).trimmed().toLower();
        if (holds_control(key) || !append(*current, key, line.mid(equals + 1).trimmed())) {
            counter.note(line_number);
        }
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
    const auto at = found->key_index.constFind(key.toLower());
    if (at == found->key_index.cend()) {
        return std::nullopt;
    }
    return found->entries.at(*at).value;
}

QString IniDocument::value_or(const QString& section, const QString& key, const QString& fallback) const {
    return value(section, key).value_or(fallback);
}

QStringList IniDocument::sections() const {
    QStringList names;
    names.reserve(sections_.size());
    for (const Section& section : sections_) {
        names << section.name;
    }
    return names;
}

QStringList IniDocument::keys(const QString& section) const {
    QStringList names;
    if (const Section* found = find(section)) {
        names.reserve(found->entries.size());
        for (const Entry& entry : found->entries) {
            names << entry.key;
        }
    }
    return names;
}

void IniDocument::add_section(const QString& section) {
    section_for(section);
}

void IniDocument::set(const QString& section, const QString& key, const QString& value) {
    Section& found = section_for(section);
    const QString wanted = key.toLower();
    const QString stored = value.trimmed();
    const auto at = found.key_index.constFind(wanted);
    if (at != found.key_index.cend()) {
        found.entries[*at].value = stored;
        return;
    }
    append(found, wanted, stored);
}

std::optional<IniUnwritable> IniDocument::first_unwritable() const {
    using Reason = IniUnwritable::Reason;
    for (const Section& section : sections_) {
        if (!section_reads_back(section.name)) {
            return IniUnwritable{Reason::BadSection, section.name, {}};
        }
        for (const Entry& entry : section.entries) {
            if (!key_reads_back(entry.key)) {
                return IniUnwritable{Reason::BadKey, section.name, entry.key};
            }
            const QString& value = entry.value;
            if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'))) {
                return IniUnwritable{Reason::LineBreak, section.name, entry.key};
            }
            if (value.contains(QChar(0))) {
                return IniUnwritable{Reason::NulCharacter, section.name, entry.key};
            }
            if (!value.isValidUtf16() || value != value.trimmed()) {
                return IniUnwritable{Reason::InvalidText, section.name, entry.key};
            }
        }
    }
    return std::nullopt;
}

bool IniDocument::operator==(const IniDocument& other) const {
    if (sections_.size() != other.sections_.size()) {
        return false;
    }
    for (qsizetype i = 0; i < sections_.size(); ++i) {
        if (sections_[i].name != other.sections_[i].name || sections_[i].entries != other.sections_[i].entries) {
            return false;
        }
    }
    return true;
}

IniDocument::Section* IniDocument::find(const QString& section) {
    const auto at = section_index_.constFind(section);
    return at == section_index_.cend() ? nullptr : &sections_[*at];
}

const IniDocument::Section* IniDocument::find(const QString& section) const {
    const auto at = section_index_.constFind(section);
    return at == section_index_.cend() ? nullptr : &sections_[*at];
}

IniDocument::Section& IniDocument::section_for(const QString& section) {
    if (Section* found = find(section)) {
        return *found;
    }
    section_index_.insert(section, sections_.size());
    sections_.append({section, {}, {}});
    return sections_.last();
}

bool IniDocument::append(Section& section, const QString& key, const QString& value) {
    if (section.key_index.contains(key)) {
        return false;
    }
    section.key_index.insert(key, section.entries.size());
    section.entries.append({key, value});
    return true;
}

}  // namespace sonabrel
