// config.ini and profiles.ini as any bytes on disk: the reader never crashes, and what it keeps is a
// document the writer accepts and that reads back identical, without damage, in a stable layout.
#include "core/settings/ini_document.h"
#include "fuzz_check.h"

using namespace sonabrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    IniDamage damage;
    const IniDocument document = IniDocument::parse(bytes, &damage);
    FUZZ_CHECK(damage.any() == (damage.first_line > 0));
    FUZZ_CHECK(!document.first_unwritable().has_value());

    const QByteArray written = document.serialize();
    IniDamage again;
    const IniDocument read_back = IniDocument::parse(written, &again);
    FUZZ_CHECK(!again.any());
    FUZZ_CHECK(read_back == document);
    FUZZ_CHECK(read_back.serialize() == written);
    return 0;
}
