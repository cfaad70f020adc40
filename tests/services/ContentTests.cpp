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

struct WavInfo {
    bool valid = false;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    double seconds = 0;
};

WavInfo ReadWav(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    auto u16 = [&](std::size_t at) { return bytes[at] | bytes[at + 1] << 8; };
    auto u32 = [&](std::size_t at) { return std::uint32_t(u16(at)) | std::uint32_t(u16(at + 2)) << 16; };
    WavInfo info;
    if (bytes.size() < 44 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF"
        || std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE")
        return info;
    std::uint32_t dataBytes = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::string id(bytes.begin() + at, bytes.begin() + at + 4);
        std::uint32_t size = u32(at + 4);
        if (id == "fmt " && at + 24 <= bytes.size() && u16(at + 8) == 1) {
            info.channels = u16(at + 10);
            info.rate = int(u32(at + 12));
            info.bits = u16(at + 22);
        } else if (id == "data") {
            dataBytes = std::min<std::uint32_t>(size, std::uint32_t(bytes.size() - at - 8));
        }
        at += 8 + size + (size & 1);
    }
    info.valid = info.rate > 0 && info.bits == 16 && dataBytes > 0;
    if (info.valid)
        info.seconds = double(dataBytes) / (info.channels * 2) / info.rate;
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
            WavInfo wav = ReadWav(Engine::Resources::PathOf(element.Clip));
            ASSERT_TRUE(wav.valid);
            EXPECT_EQ(wav.channels, 1);
            EXPECT_GE(wav.seconds, kind.shortest);
            EXPECT_LE(wav.seconds, kind.longest);
        }
    }
}

}
