// The INI writer and reader agree: a document built from any sections, keys and values (any UTF-16,
// lone surrogates, line breaks, NUL, brackets, "=", ";" and blanks included) is either refused by
// the writer or reads back identical.
#include "core/settings/ini_document.h"
#include "fuzz_check.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace sonabrel;

namespace {

// Text from a small alphabet of the characters the format cares about, mixed with any code unit.
QString text_from(FuzzedDataProvider& provider) {
    static const char16_t kInteresting[] = {u'[', u']', u'=', u';', u'#', u' ', u'\t', u'\n', u'\r', 0,
                                            1,    0x7F, 0xFFFD, 0xD800, 0xDC00, 0x85, 0xA0, 0x2028, 0x130,
                                            0xFEFF, u'a', u'A', u'%', u'"'};
    QString text;
    const size_t length = provider.ConsumeIntegralInRange<size_t>(0, 12);
    for (size_t i = 0; i < length && provider.remaining_bytes() > 0; ++i) {
        if (provider.ConsumeBool()) {
            text += QChar(kInteresting[provider.ConsumeIntegralInRange<size_t>(0, std::size(kInteresting) - 1)]);
        } else {
            text += QChar(provider.ConsumeIntegral<char16_t>());
        }
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider provider(data, size);
    IniDocument document;
    QStringList sections{QStringLiteral("output_path")};
    while (provider.remaining_bytes() > 0) {
        if (provider.ConsumeIntegralInRange(0, 4) == 0) {
            sections << text_from(provider);
            document.add_section(sections.last());
        } else {
            const QString& section = sections[provider.ConsumeIntegralInRange<qsizetype>(0, sections.size() - 1)];
            const QString key = text_from(provider);
            const QString value = text_from(provider);
            document.set(section, key, value);
            FUZZ_CHECK(document.value(section, key) == value.trimmed());
        }
    }
    if (document.first_unwritable().has_value()) {
        return 0;
    }
    const QByteArray written = document.serialize();
    IniDamage damage;
    const IniDocument read_back = IniDocument::parse(written, &damage);
    FUZZ_CHECK(!damage.any());
    FUZZ_CHECK(read_back == document);
    return 0;
}
