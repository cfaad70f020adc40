// Checks of the authored strings and sounds under assets/.
#include "services/AudioDB.h"
#include "services/LocaleSettings.h"
#include "services/StringKeys.h"
#include "services/StringsDb.h"

#include "engine/backend/null/Headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace MyGame::Services;

// What a check finds, one line per problem.
template <class Check> std::string Describe(Check&& check)
{
    Engine::ContentProblems problems;
    check(problems);
    return problems.Describe();
}

TEST(AuthoredStrings, EveryKeyHasAValidTextInAllSixLocales)
{
    // The world whose services the test reaches.
    Engine::Headless host;
    Engine::LogCapture log;
    const StringsDb& db = StringsDb::Instance();

    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    EXPECT_EQ(db.Locales(), (std::vector<std::string> { "en", "ru", "de", "es", "fr", "pt" }));
    EXPECT_EQ(Describe([&](auto& problems) { db.FindMissing(problems); }), "");
    EXPECT_EQ(Describe([&](auto& problems) { db.FindMissing(StringKeys::CodeKeys(), problems); }), "");
}

TEST(AuthoredStrings, LocaleSettingsNameOnlyLocalesOfTheTable)
{
    // The world whose services the test reaches.
    Engine::Headless host;
    Engine::LogCapture log;
    const auto& settings = LocaleSettings::Instance();
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
    EXPECT_EQ(Describe([&](auto& problems) { settings.FindProblems(StringsDb::Instance(), problems); }), "");
    EXPECT_EQ(settings.GetLocale("Russian"), "ru");
    EXPECT_EQ(settings.Locales().size(), 6u);
}

// The consent window opens the terms for its first link and the policy for its second,
// so every translation must keep exactly two bracketed links.
TEST(AuthoredStrings, ConsentTextHasTwoLinksInEveryLocale)
{
    // The world whose services the test reaches.
    Engine::Headless host;
    const StringsDb& db = StringsDb::Instance();
    for (const auto& locale : db.Locales()) {
        SCOPED_TRACE(locale);
        const std::string* text = db.Find("str_gdpr_window_description", locale);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::count(text->begin(), text->end(), '['), 2);
        EXPECT_EQ(std::count(text->begin(), text->end(), ']'), 2);
        EXPECT_LT(text->find('['), text->find(']'));
    }
}

struct ClipInfo {
    bool valid = false;
    int channels = 0;
    int rate = 0;
    double seconds = 0;
};

// An Ogg Vorbis file's channels, rate and length: the identification header opens the first
// page, and the last page's granule position is the number of samples.
ClipInfo ReadOggVorbis(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    auto u32 = [&](std::size_t at) {
        return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 | std::uint32_t(bytes[at + 2]) << 16
            | std::uint32_t(bytes[at + 3]) << 24;
    };
    ClipInfo info;
    std::uint64_t samples = 0;
    bool first = true;
    for (std::size_t at = 0; at + 27 <= bytes.size();) {
        if (std::string(bytes.begin() + at, bytes.begin() + at + 4) != "OggS")
            return {};
        std::size_t segments = bytes[at + 26];
        std::size_t body = at + 27 + segments;
        if (body > bytes.size())
            return {};
        std::size_t length = 0;
        for (std::size_t i = 0; i < segments; ++i)
            length += bytes[at + 27 + i];
        if (first) {
            if (length < 16 || body + 16 > bytes.size()
                || std::string(bytes.begin() + body, bytes.begin() + body + 7) != "\x01vorbis")
                return {};
            info.channels = bytes[body + 11];
            info.rate = int(u32(body + 12));
            first = false;
        }
        samples = std::uint64_t(u32(at + 6)) | std::uint64_t(u32(at + 10)) << 32;
        at = body + length;
    }
    info.valid = !first && info.rate > 0 && samples > 0;
    if (info.valid)
        info.seconds = double(samples) / info.rate;
    return info;
}

TEST(AuthoredSounds, EveryKeyHasAShortMonoClipAndTheMusicLoops)
{
    // The world whose services the test reaches.
    Engine::Headless host;
    Engine::LogCapture log;
    const AudioDB& db = AudioDB::Instance();
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
    EXPECT_EQ(Describe([&](auto& problems) { db.FindMissing(problems); }), "");

    struct Kind {
        const std::vector<AudioDB::Element>& clips;
        double shortest, longest;
    };
    for (const Kind& kind : { Kind { db.SoundClips(), 0.05, 0.8 }, Kind { db.MusicClips(), 20.0, 30.0 } }) {
        for (const auto& element : kind.clips) {
            SCOPED_TRACE(element.Key);
            // The page downloads every clip: they ship compressed (tools/sounds/make_sounds.py).
            ClipInfo clip = ReadOggVorbis(Engine::Resources::PathOf(element.Clip));
            ASSERT_TRUE(clip.valid) << element.Clip << " is no Ogg Vorbis file";
            EXPECT_EQ(clip.channels, 1);
            EXPECT_GE(clip.seconds, kind.shortest);
            EXPECT_LE(clip.seconds, kind.longest);
        }
    }
}

}
