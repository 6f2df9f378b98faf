/*
 * Writes a media report as one line of compact JSON by appending to a string. `readable`, `error`
 * and `audio` are written every time, while unset counts and empty fields are left out, which
 * report_from_json() takes as not reported. Values find their JSON names by their position in
 * kStreamCounts and kAudioFields.
 */
#include "core/source/plain_report.h"

namespace sonabrel {

namespace {

void append_json_text(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    static constexpr char kHex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += kHex[(c >> 4) & 0xF];
                    out += kHex[c & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

}  // namespace

std::string plain_report_json(const PlainReport& report) {
    std::string out = "{\"readable\":";
    out += report.readable ? "true" : "false";
    out += ",\"error\":";
    append_json_text(out, report.error);
    for (size_t c = 0; c < kStreamCounts.size(); ++c) {
        if (report.counts[c]) {
            out += ",\"";
            out += kStreamCounts[c].json;
            out += "\":";
            out += std::to_string(*report.counts[c]);
        }
    }
    out += ",\"audio\":[";
    for (size_t index = 0; index < report.audio.size(); ++index) {
        out += index == 0 ? "{" : ",{";
        bool first = true;
        for (size_t f = 0; f < kAudioFields.size(); ++f) {
            const PlainField& field = report.audio[index][f];
            // A track whose fields are all skipped still writes "{}", so the tracks after it keep
            // their index.
            if (field.value.empty() && field.texts.empty()) {
                continue;
            }
            // The comma depends on what was written, not on `f`, because the leading fields may
            // have been skipped.
            out += first ? "\"" : ",\"";
            first = false;
            out += kAudioFields[f].json;
            out += "\":{\"value\":";
            append_json_text(out, field.value);
            out += ",\"texts\":[";
            for (size_t t = 0; t < field.texts.size(); ++t) {
                if (t > 0) {
                    out += ',';
                }
                append_json_text(out, field.texts[t]);
            }
            out += "]}";
        }
        out += '}';
    }
    out += "]}";
    return out;
}

}  // namespace sonabrel
