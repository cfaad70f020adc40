/*
 * Parses inline AudioDB settings and checks what can be looked up afterwards and what is reported
 * about entries that cannot be used. Problems go to a ContentProblems object: the parsing tests
 * have it write to the warning log, which a LogCapture reads, while the missing-content test keeps
 * them in memory and reads the list. That last test also sets up its own asset folder, because it
 * looks for real files.
 */
#include "services/AudioDB.h"
#include "tests/services/helpers/TempAssets.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using MyGame::Services::AudioDB;

AudioDB FromText(const char* text)
{
    Engine::ContentProblems problems(Engine::ContentProblems::Report::ToWarningLog);
    return AudioDB::FromJson(Engine::Json::parse(text), "settings/AudioDB.json", problems);
}

TEST(AudioDB, FindsClipsByKey)
{
    auto db = FromText(R"({
        "musicClips": [{"key": "music_main", "clip": "sounds/music.wav"}],
        "soundClips": [{"key": "audio_main_click", "clip": "sounds/click.wav"},
                       {"key": "audio_swipe", "clip": "sounds/swipe.ogg"}]})");
    // ASSERT stops the test on null, since the next line dereferences the result.
    ASSERT_NE(db.GetMusic("music_main"), nullptr);
    EXPECT_EQ(*db.GetMusic("music_main"), "sounds/music.wav");
    EXPECT_EQ(*db.GetSound("audio_swipe"), "sounds/swipe.ogg");
    // Music and sounds are separate tables, and unknown keys play nothing.
    EXPECT_EQ(db.GetSound("music_main"), nullptr);
    EXPECT_EQ(db.GetMusic("audio_main_click"), nullptr);
    EXPECT_EQ(db.GetSound("audio_none"), nullptr);
}

TEST(AudioDB, BadEntriesAreSkippedWithTheEntryNamed)
{
    struct Case {
        const char* entry;
        const char* warning;
    };
    // The entry under test comes second in its list, hence index 1 in the paths. The right
    // extension is not enough: sounds/../../x.wav ends in .wav and is still refused.
    const Case cases[] = {
        { R"({"clip": "sounds/a.wav"})", "/soundClips/1: needs a key" },
        { R"({"key": "k", "clip": "/etc/passwd.wav"})",
            "/soundClips/1: clip \"/etc/passwd.wav\" is no .wav or .ogg path" },
        { R"({"key": "k", "clip": "sounds/../../x.wav"})", "/soundClips/1: clip \"sounds/../../x.wav\"" },
        { R"({"key": "k", "clip": "sounds/a.mp3"})", "/soundClips/1: clip \"sounds/a.mp3\"" },
        { R"({"key": "k", "clip": 7})", "/soundClips/1/clip: expected a text" },
        { R"({"key": "audio_first", "clip": "sounds/b.wav"})", "/soundClips/1: key audio_first is listed already" },
        { R"("sounds/a.wav")", "/soundClips/1: expected an object" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // A new capture per case keeps an earlier case's warning from satisfying this one.
        Engine::LogCapture log;
        std::string text
            = std::string(R"({"soundClips": [{"key": "audio_first", "clip": "sounds/a.wav"}, )") + c.entry + "]}";
        Engine::ContentProblems problems(Engine::ContentProblems::Report::ToWarningLog);
        auto db = AudioDB::FromJson(Engine::Json::parse(text), "settings/AudioDB.json", problems);
        EXPECT_TRUE(log.Contains(std::string("settings/AudioDB.json: ") + c.warning))
            << (log.Lines().empty() ? "" : log.Lines()[0].text);
        // The good neighbour survives whatever follows it. For the duplicate key this also shows
        // that the first entry wins, as sounds/b.wav does not replace sounds/a.wav.
        ASSERT_EQ(db.SoundClips().size(), 1u);
        EXPECT_EQ(*db.GetSound("audio_first"), "sounds/a.wav");
    }
}

TEST(AudioDB, FindMissingReportsAbsentFilesAndUnmappedKeys)
{
    TestHelpers::TempAssets assets;
    assets.Write("sounds/music.wav", "RIFF");
    auto db = FromText(R"({
        "musicClips": [{"key": "music_main", "clip": "sounds/music.wav"}],
        "soundClips": [{"key": "audio_main_click", "clip": "sounds/click.wav"}]})");

    Engine::ContentProblems found;
    db.FindMissing(found);
    const auto& problems = found.All();
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0].path, "/soundClips/0/clip");
    EXPECT_EQ(problems[0].reason, "sounds/click.wav not found");
    // Single reasons are looked for instead of the whole list being compared, so the test still
    // holds when more keys are reported as having no clip.
    bool swipeReported = false;
    for (const auto& p : problems) {
        EXPECT_NE(p.reason, "no clip for the music key music_main");
        EXPECT_NE(p.reason, "no clip for the sound key audio_main_click");
        swipeReported = swipeReported || p.reason == "no clip for the sound key audio_swipe";
    }
    EXPECT_TRUE(swipeReported);
}

}
