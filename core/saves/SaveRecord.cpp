/*
 * Supplies the parts of the record codecs that need no template: paths and findings for messages,
 * and the text form of strings and numbers. The append functions add to the end of the caller's
 * string, so a whole record is built in one buffer. Whatever JSON cannot hold is replaced while
 * writing, which keeps the stored text parseable by the next load.
 */
#include "core/saves/SaveRecord.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace MyGame::Core {

std::string RecordPath::ToString() const
{
    std::vector<const RecordPath*> steps;
    // Walks from the value up to the root, which has no parent and adds no step; the names are
    // then joined in reverse. ID in element 2 of Events gives "/Events/2/ID".
    for (const RecordPath* step = this; step && step->parent; step = step->parent)
        steps.push_back(step);
    if (steps.empty())
        return "/";
    std::string text;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        text += '/';
        text += (*it)->member ? std::string((*it)->member) : std::to_string((*it)->index);
    }
    return text;
}

void RecordFindings::Fatal(const RecordPath& path, std::string_view reason)
{
    if (fatal.empty())
        fatal = Engine::Str(path.ToString(), ": ", reason);
}

void RecordFindings::Kept(const RecordPath& path, std::string_view reason)
{
    kept.push_back(Engine::Str(path.ToString(), ": ", reason));
}

namespace Detail {

namespace {
bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0.
std::size_t SequenceLength(std::string_view text)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(0);
    // C0 and C1 could only start overlong forms, and F5 upwards lies past the last code point, so
    // neither range counts as a lead byte.
    std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2
        : lead >= 0xE0 && lead <= 0xEF                ? 3
        : lead >= 0xF0 && lead <= 0xF4                ? 4
                                                      : 0;
    // Checked before any further byte is read, since a sequence may be cut off by the end of the
    // text.
    if (length == 0 || text.size() < length)
        return 0;
    // The second byte's range also rules out overlong forms, surrogates and code points past U+10FFFF.
    unsigned char second = byte(1);
    unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (second < low || second > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!IsContinuation(byte(i)))
            return 0;
    return length;
}
}

void AppendText(std::string_view text, std::string& out)
{
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    // Start of the run not yet copied. Bytes that need no change are only counted, then appended
    // in one piece before the next special byte and at the end.
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
            ++i;
            continue;
        }
        out.append(text, plain, i - plain);
        std::size_t length = 1;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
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
            if (c < 0x20) {
                out += "\\u00";
                out += Hex[c >> 4];
                out += Hex[c & 0xF];
            } else if ((length = SequenceLength(text.substr(i))) > 0) {
                out.append(text, i, length);
            } else {
                // Only one byte is consumed, so reading resumes at the very next one; a cut-off
                // pair E2 82 yields two replacement characters.
                out += "\xEF\xBF\xBD";
                length = 1;
            }
        }
        i += length;
        plain = i;
    }
    out.append(text, plain, text.size() - plain);
    out += '"';
}

void AppendWhole(std::int64_t value, std::string& out)
{
    // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
    // of room. It writes no terminator; the returned end marks the length.
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void AppendWhole(std::uint64_t value, std::string& out)
{
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void AppendNumber(double value, std::string& out, const RecordPath& path)
{
    if (!std::isfinite(value)) {
        Engine::Log::Warning(
            Engine::Str("save record member ", path.ToString(), " is not a finite number; saved as 0"));
        out += '0';
        return;
    }
    out += Engine::Json(value).dump();
}

void AppendNumber(float value, std::string& out, const RecordPath& path)
{
    if (!std::isfinite(value)) {
        // The double overload issues the warning and writes the 0.
        AppendNumber(static_cast<double>(value), out, path);
        return;
    }
    // The shortest decimal that reads back as this float; as a double it prints the same way.
    char text[32];
    // Widened directly, 0.1f would print as 0.10000000149011612; six digits give "0.1", which
    // already reads back equal. Nine digits are enough for every finite float.
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value || digits == 9)
            break;
    }
    AppendNumber(std::strtod(text, nullptr), out, path);
}

}

}
