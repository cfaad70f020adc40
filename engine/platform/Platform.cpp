/*
 * Holds the text rules that platform services share: which addresses may go to a browser, and
 * which language name a locale stands for. Both functions depend only on their argument and report
 * bad input through the result, false or "Unknown".
 */
#include "engine/platform/Platform.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace Engine {

// Checks run from cheap to detailed: length, scheme, forbidden bytes, then the host. Only the
// host's presence is tested, not whether it is well formed.
bool IsWebAddress(const std::string& url)
{
    constexpr std::size_t MaxLength = 8192;
    // A text of exactly 8192 bytes still passes.
    if (url.size() > MaxLength)
        return false;
    std::string lower(url.size(), '\0');
    std::transform(
        url.begin(), url.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::size_t hostStart = 0;
    if (lower.starts_with("https://"))
        hostStart = 8;
    else if (lower.starts_with("http://"))
        hostStart = 7;
    else
        return false;
    // Reading the bytes as unsigned matters: as signed values, UTF-8 bytes from 0x80 up would be
    // negative and fail the comparison with 0x20.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f)
            return false;
    // The host part ends at the first path, query or fragment mark, or at the end of the text.
    // Cutting here first keeps an '@' in the path from being taken for the end of credentials.
    std::size_t hostEnd = url.find_first_of("/?#", hostStart);
    std::string_view host = std::string_view(url).substr(
        hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    // Credentials before the host ("user@") are allowed by the syntax but an empty host is not.
    if (auto at = host.rfind('@'); at != std::string_view::npos)
        host = host.substr(at + 1);
    // A leading colon means a port without a host. From "user@host:80" the step above leaves
    // "host:80", which passes; "user@:80" leaves ":80" and "user@" leaves nothing, and both are
    // refused.
    return !host.empty() && host.front() != ':';
}

std::string LanguageNameFromLocale(const std::string& locale)
{
    struct Entry {
        std::string_view code;
        std::string_view name;
    };
    // Codes must be lower case to match. Several codes may share a name: "he" and the older "iw"
    // both give Hebrew, and "nb", "nn" and "no" all give Norwegian.
    static constexpr Entry Languages[] = {
        { "af", "Afrikaans" },
        { "ar", "Arabic" },
        { "be", "Belarusian" },
        { "bg", "Bulgarian" },
        { "ca", "Catalan" },
        { "cs", "Czech" },
        { "da", "Danish" },
        { "de", "German" },
        { "el", "Greek" },
        { "en", "English" },
        { "es", "Spanish" },
        { "et", "Estonian" },
        { "eu", "Basque" },
        { "fi", "Finnish" },
        { "fo", "Faroese" },
        { "fr", "French" },
        { "he", "Hebrew" },
        { "hi", "Hindi" },
        { "hr", "Croatian" },
        { "hu", "Hungarian" },
        { "id", "Indonesian" },
        { "is", "Icelandic" },
        { "it", "Italian" },
        { "iw", "Hebrew" },
        { "ja", "Japanese" },
        { "ko", "Korean" },
        { "lt", "Lithuanian" },
        { "lv", "Latvian" },
        { "nb", "Norwegian" },
        { "nl", "Dutch" },
        { "nn", "Norwegian" },
        { "no", "Norwegian" },
        { "pl", "Polish" },
        { "pt", "Portuguese" },
        { "ro", "Romanian" },
        { "ru", "Russian" },
        { "sk", "Slovak" },
        { "sl", "Slovenian" },
        { "sr", "Serbian" },
        { "sv", "Swedish" },
        { "th", "Thai" },
        { "tr", "Turkish" },
        { "uk", "Ukrainian" },
        { "vi", "Vietnamese" },
        { "zh", "Chinese" },
    };
    // language[_territory][.codeset][@modifier], or a BCP 47 tag with '-'.
    std::size_t end = locale.find_first_of("_-.@");
    // Without a separator `end` is npos and the whole text becomes the code. "pt-BR" gives "pt",
    // while "C" becomes "c" and finds no entry.
    std::string code = locale.substr(0, end);
    std::transform(
        code.begin(), code.end(), code.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The whole code is compared, not a prefix, so "fil" does not match "fi".
    for (const auto& entry : Languages)
        if (entry.code == code)
            return std::string(entry.name);
    return "Unknown";
}

}
