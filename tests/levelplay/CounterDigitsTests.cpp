#include "levelplay/CounterDigits.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/backend/null/Headless.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using MyGame::LevelPlay::CounterDigits;

struct Counter {
    Counter()
    {
        Engine::GameObject& canvas = Engine::Widgets::CreateCanvas(host.world, "Canvas");
        text = &Engine::Widgets::CreateText(canvas, "Count", "", 40, { 300, 60 });
        counter = &canvas.AddComponent<CounterDigits>();
        counter->textComponent = text;
        host.driver.Step(1);
    }
    // Runs a count to its end; the values shown on the way.
    std::set<std::string> Run(int from, int to)
    {
        std::set<std::string> shown;
        done = 0;
        counter->Execute(from, to, [this] { ++done; });
        for (int frame = 0; frame < 600 && done == 0; ++frame) {
            shown.insert(text->GetText());
            host.driver.Step(1);
        }
        return shown;
    }

    Engine::Headless host;
    Engine::Text* text = nullptr;
    CounterDigits* counter = nullptr;
    int done = 0;
};

TEST(CounterDigits, CountsUpInEvenStepsAndEndsOnTheEndValue)
{
    Counter c;
    // One second for ten coins on a 60 fps screen: a coin each tenth of a second.
    auto shown = c.Run(0, 10);
    EXPECT_EQ(c.done, 1);
    EXPECT_EQ(c.text->GetText(), "10");
    EXPECT_EQ(shown.size(), 10u);
    // A thousand coins step by 17 each frame and may pass the end briefly.
    shown = c.Run(0, 1000);
    EXPECT_EQ(c.text->GetText(), "1000");
    EXPECT_TRUE(shown.count("17") && shown.count("34"));
}

TEST(CounterDigits, NothingToCountShowsTheEndAndCompletesAtOnce)
{
    Counter c;
    for (auto [from, to] : { std::pair { 40, 40 }, std::pair { 50, 20 } }) {
        int done = 0;
        c.counter->Execute(from, to, [&] { ++done; });
        EXPECT_EQ(done, 1);
        EXPECT_EQ(c.text->GetText(), std::to_string(to));
        EXPECT_FALSE(c.counter->IsCounting());
    }
}

TEST(CounterDigits, ANewCountCompletesTheEarlierCallerAndCarriesTheRest)
{
    Counter c;
    int first = 0;
    int second = 0;
    c.counter->Execute(0, 100, [&] { ++first; });
    c.host.driver.Step(3);
    c.counter->Execute(100, 150, [&] { ++second; });
    EXPECT_EQ(first, 1);
    c.host.driver.RunFor(3);
    EXPECT_EQ(second, 1);
    // The uncounted rest of the first count rides on the second.
    EXPECT_GT(std::stoi(c.text->GetText()), 150);
}

}
