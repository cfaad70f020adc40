/*
 * Plays whole levels prediction by prediction and checks which moves are used, how they change and
 * which verdicts follow. A Fixture holds one script with its settings, mechanic and seeded random
 * source, and builds the moves object through the fabric or lends its context to a class made
 * directly. Play feeds each drawn card back as the active one and gathers verdicts and logged move
 * types. Random levels follow their script, losing levels cancel a planned loss after a chance
 * one, and winning levels also adjust colour and suit predictions.
 */
#include "cards/FabricGameLevelMoves.h"
#include "cards/GameLevelMovesWin.h"
#include "core/utilities/DebugLog.h"

#include "tests/cards/helpers/ScriptHelpers.h"
#include "tests/core/helpers/SettingsFolder.h"

#include "engine/backend/null/Headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace MyGame::Level::GameLevel::Moves;
using MyGame::Core::RandomSource;
using MyGame::Level::LevelResultType;
using MyGame::Level::Card::Card;
using MyGame::Level::Card::Dignity;
using MyGame::Level::Card::Suit;
using MyGame::Level::DB::LevelData;
using MyGame::Level::GameLevel::ChoiceType;
using MyGame::Level::GameLevel::Mechanics::GameLevelMechanicSettings;

// One-letter names keep the script tables below readable as sequences of moves.
constexpr MoveType R = MoveType::RandomCard;
constexpr MoveType W = MoveType::WinCard;
constexpr MoveType L = MoveType::LoseCard;

using TestHelpers::MakeMove;

std::vector<Move> Script(std::initializer_list<MoveType> types)
{
    std::vector<Move> moves;
    for (auto type : types)
        moves.push_back(MakeMove(type));
    return moves;
}

// A move list that can be told apart after cloning: move i lists the card of dignity i.
std::vector<Move> TaggedScript(int length)
{
    // The dignity serves as the tag, so lengths must stay within its values; the longest script
    // used here has 12 moves, tagged 0 to 11.
    std::vector<Move> moves;
    for (int i = 0; i < length; ++i) {
        Move move;
        move.Cards = { Card(Suit::Clubs, static_cast<Dignity>(i)) };
        moves.push_back(move);
    }
    return moves;
}

int TagOf(const Move& move)
{
    // A padded move lists no cards, which sets it apart from every tagged one.
    return move.Cards.empty() ? -1 : static_cast<int>(move.Cards[0].GetDignity());
}

// One level of one outcome class whose only variant is `moves`, with a seeded source and
// a mechanic that allows the same dignity, so forced outcomes do not depend on it.
struct Fixture {
    // First, so what follows is made in its world.
    Engine::Headless host;
    explicit Fixture(LevelResultType type, std::vector<Move> moves, int countCards, std::uint64_t seed = 1)
        : random(seed)
        , mechanic(true, {})
    {
        MovesOnLevel variant;
        // Variant and level get the same count, because the script is looked up by outcome class
        // and card count.
        variant.CountCard = countCards;
        // Two to Ace is the full range, so the starting card is not restricted unless a test
        // changes the variant.
        variant.MinActiveCard = Card(Dignity::Two);
        variant.MaxActiveCard = Card(Dignity::Ace);
        variant.Moves = std::move(moves);
        settings.SetVariants(type, { variant });
        level.ResultType = type;
        level.CountCards = countCards;
    }
    // The context holds plain pointers into this fixture, so the fixture must outlive the moves
    // built from it. A member replaced before the moves are made is the one they see.
    MovesContext Context() { return { &settings, &mechanic, &random }; }
    std::unique_ptr<IGameLevelMoves> Make(int countLoseLevel = 0)
    {
        return FabricGameLevelMoves::Get(level, countLoseLevel, Context());
    }

    RandomSource random;
    GameLevelMovesSettings settings;
    GameLevelMechanicSettings mechanic;
    LevelData level;
};

// Plays predictions as the card table does (each drawn card becomes the active one) and
// records the verdicts and the move types the debug log shows.
struct Play {
    Play(IGameLevelMoves& moves, std::initializer_list<ChoiceType> choices)
    {
        TestHelpers::SettingsFolder folder;
        // The debug log must be switched on before the first prediction, otherwise no move types
        // would be written and the list would stay empty.
        folder.Write("GlobalSettings", R"({"config": {"logEnabled": true}})");
        Engine::LogCapture log;
        Card current = moves.ActiveCard();
        for (auto choice : choices) {
            auto [card, isTrue] = moves.GetCardByChoicePlayer(current, choice);
            EXPECT_TRUE(card.IsConcrete()) << card;
            cards.push_back(card);
            verdicts.push_back(isTrue);
            // The drawn card is the one the next prediction is compared with, so the choices have
            // to be played in order.
            current = card;
        }
        for (const auto& line : log.Lines()) {
            // Other lines, such as the name of the prediction, are passed over. The prefix has 11
            // characters, so "Move type: WinCard" gives "WinCard".
            if (line.text.rfind("Move type: ", 0) == 0)
                types.push_back(line.text.substr(11));
        }
    }
    std::vector<Card> cards;
    std::vector<bool> verdicts;
    std::vector<std::string> types;
};

// Uses the same ToString as the log, so expected and recorded types compare as equal text.
std::vector<std::string> Names(std::initializer_list<MoveType> types)
{
    std::vector<std::string> names;
    for (auto type : types)
        names.push_back(ToString(type));
    return names;
}

// An attempt plays one window of countCards moves, and countLoseLevel picks which.
struct WindowCase {
    const char* name;
    int countCards;
    int scriptLength;
    int countLoseLevel;
    std::vector<int> tags; // -1 for a padded random move.
};

// The window starts at losses * count, limited to the last window: with 10 moves and a count of 5,
// four losses still start at 5. Three windows of 4 after two losses start at 8. A first window
// that is too short is padded with random moves, as 4 moves for 6 cards become 4 plus 2, but a
// short later window is not: 7 moves after one loss leave just 5 and 6. Length 0 stands for a
// variant with an empty list.
const WindowCase WindowCases[] = {
    { "first attempt plays the first window", 5, 10, 0, { 0, 1, 2, 3, 4 } },
    { "one loss plays the second", 5, 10, 1, { 5, 6, 7, 8, 9 } },
    { "more losses repeat the last window", 5, 10, 4, { 5, 6, 7, 8, 9 } },
    { "three windows, two losses", 4, 12, 2, { 8, 9, 10, 11 } },
    { "short script is padded with random moves", 6, 4, 0, { 0, 1, 2, 3, -1, -1 } },
    { "short last window stays short", 5, 7, 1, { 5, 6 } },
    { "no variant plays only random moves", 3, 0, 2, { -1, -1, -1 } },
};

TEST(GameLevelMoves, LossesPickTheWindow)
{
    for (const auto& c : WindowCases) {
        SCOPED_TRACE(c.name);
        Fixture fixture(LevelResultType::Random, TaggedScript(c.scriptLength), c.countCards);
        // Built directly rather than through the fabric, because GetRemainingMoves is needed
        // before anything is played.
        GameLevelMoves moves(fixture.level, c.countLoseLevel, fixture.Context());
        std::vector<int> tags;
        for (const auto& move : moves.GetRemainingMoves())
            tags.push_back(TagOf(move));
        EXPECT_EQ(tags, c.tags);
    }
}

TEST(GameLevelMoves, PlayChangesOnlyTheAttemptsOwnMoves)
{
    Fixture fixture(LevelResultType::Lose, Script({ R, R, R }), 3);
    // Forbidding the same dignity gives play one more reason to adjust a move. The swap comes
    // before Make, so the moves see it.
    fixture.mechanic = GameLevelMechanicSettings(false, {});
    // This is a copy, so a change made to the shared script during play would show in the
    // comparison.
    auto before = fixture.settings.GetMoves(3, LevelResultType::Lose);
    auto moves = fixture.Make();
    Play(*moves, { ChoiceType::Big, ChoiceType::Red, ChoiceType::Hearts });
    EXPECT_EQ(fixture.settings.GetMoves(3, LevelResultType::Lose), before);
}

// A deckSize of 52 means the starting card stays in the deck, 51 that it was drawn from it.
struct ActiveCardCase {
    const char* name;
    LevelResultType type;
    Card levelCard;
    Card min;
    Card max;
    bool (*cardOk)(const Card&);
    std::size_t deckSize;
};

// Without a card of its own, a Win or Lose level picks from the variant's range and leaves the
// card in the deck. A Premade level, or one that names a card or pattern, draws it. A Random upper
// bound counts as Ace, so King to any Heart allows Kings and Aces.
const ActiveCardCase ActiveCardCases[] = {
    { "generated level draws from the range and keeps it in the deck", LevelResultType::Win, Card::Empty(),
        Card(Dignity::Six), Card(Dignity::Ten),
        [](const Card& c) { return c.GetDignity() >= Dignity::Six && c.GetDignity() <= Dignity::Ten; }, 52 },
    { "a Random bound is clamped to Ace", LevelResultType::Lose, Card::Empty(), Card(Dignity::King), Card(Suit::Hearts),
        [](const Card& c) { return c.GetDignity() >= Dignity::King; }, 52 },
    { "hand-made level starts with its card", LevelResultType::Premade, Card(Suit::Hearts, Dignity::Seven),
        Card::Empty(), Card::Empty(), [](const Card& c) { return c == Card(Suit::Hearts, Dignity::Seven); }, 51 },
    { "hand-made level without a card takes any", LevelResultType::Premade, Card::Empty(), Card::Empty(), Card::Empty(),
        [](const Card&) { return true; }, 51 },
    { "a pattern is resolved and drawn", LevelResultType::Random, Card(Dignity::King), Card::Empty(), Card::Empty(),
        [](const Card& c) { return c.GetDignity() == Dignity::King; }, 51 },
};

TEST(GameLevelMoves, ActiveCard)
{
    for (const auto& c : ActiveCardCases) {
        SCOPED_TRACE(c.name);
        for (std::uint64_t seed = 0; seed < 40; ++seed) {
            Fixture fixture(c.type, {}, 5, seed);
            // The variants are copied, changed and stored again. A class that returns none keeps
            // its settings, and the row's bounds then have no effect.
            auto variant = fixture.settings.GetVariants(c.type);
            if (!variant.empty()) {
                variant[0].MinActiveCard = c.min;
                variant[0].MaxActiveCard = c.max;
                fixture.settings.SetVariants(c.type, variant);
            }
            fixture.level.ActiveCard = c.levelCard;
            auto made = fixture.Make();
            // The deck is reached through the concrete class, not the interface. A cast to a
            // reference throws if the fabric made something else, so the test cannot go on with a
            // wrong object.
            const auto& moves = dynamic_cast<const GameLevelMoves&>(*made);
            Card active = moves.ActiveCard();
            ASSERT_TRUE(active.IsConcrete()) << active;
            ASSERT_TRUE(c.cardOk(active)) << active;
            const auto& deck = moves.GetDeck().GetCards();
            ASSERT_EQ(deck.size(), c.deckSize);
            // A card left in a full deck must be there once, and a drawn one must be gone. The
            // size alone would not tell whether the right card was removed.
            EXPECT_EQ(std::count(deck.begin(), deck.end(), active), c.deckSize == 52 ? 1 : 0);
        }
    }
}

TEST(GameLevelMoves, FabricPicksTheClassByOutcome)
{
    struct ClassCase {
        LevelResultType type;
        bool (*isClass)(IGameLevelMoves*);
    };
    // The last row uses the value 8, which none of the other rows name, and expects the Random
    // class as the fallback.
    const ClassCase cases[] = {
        { LevelResultType::Win, [](IGameLevelMoves* m) { return dynamic_cast<GameLevelMovesWin*>(m) != nullptr; } },
        { LevelResultType::WinAfterLoseRandom,
            [](IGameLevelMoves* m) { return dynamic_cast<GameLevelMovesWinAfterLoseRandom*>(m) != nullptr; } },
        { LevelResultType::Lose, [](IGameLevelMoves* m) { return dynamic_cast<GameLevelMovesLose*>(m) != nullptr; } },
        { LevelResultType::Premade,
            [](IGameLevelMoves* m) { return dynamic_cast<GameLevelMovesPremade*>(m) != nullptr; } },
        { LevelResultType::Random,
            [](IGameLevelMoves* m) { return dynamic_cast<GameLevelMovesRandom*>(m) != nullptr; } },
        { static_cast<LevelResultType>(8),
            [](IGameLevelMoves* m) { return dynamic_cast<GameLevelMovesRandom*>(m) != nullptr; } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        Fixture fixture(c.type, Script({ R, R, R }), 3);
        auto moves = fixture.Make();
        // The cast also succeeds for a subclass of the named class, so it proves that the object
        // is of that kind, not its exact type.
        EXPECT_TRUE(c.isClass(moves.get()));
    }
}

TEST(GameLevelMoves, RandomLevelPlaysItsScriptUnchanged)
{
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        Fixture fixture(LevelResultType::Random, Script({ R, L, W, L, R }), 5, seed);
        auto moves = fixture.Make();
        Play play(
            *moves, { ChoiceType::Hearts, ChoiceType::Red, ChoiceType::Big, ChoiceType::Black, ChoiceType::Less });
        // Whatever the verdicts are for a seed, the types must come out in script order, with no
        // planned loss cancelled and no suit prediction raised to a win.
        EXPECT_EQ(play.types, Names({ R, L, W, L, R }));
    }
}

struct RecordingLog final : MyGame::Core::IDebugLog {
    explicit RecordingLog(bool enabled)
        : enabled(enabled)
    {
    }
    bool IsEnabled() const override { return enabled; }
    // Keeps each line without looking at the enabled flag, so an empty list for a disabled log
    // proves that the moves asked IsEnabled themselves.
    void Write(const std::string& line) override { lines.push_back(line); }

    bool enabled;
    std::vector<std::string> lines;
};

TEST(GameLevelMoves, WritesEachPredictionAndItsMoveToTheInjectedLog)
{
    // No settings folder: the configured log is off, so every line comes from the injected one.
    for (bool enabled : { true, false }) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        Fixture fixture(LevelResultType::Random, Script({ R, L }), 2);
        RecordingLog log(enabled);
        MovesContext context = fixture.Context();
        // The log is lent by pointer and declared before the moves, so it outlives them.
        context.log = &log;
        auto moves = FabricGameLevelMoves::Get(fixture.level, 0, context);
        auto first = moves->GetCardByChoicePlayer(moves->ActiveCard(), ChoiceType::Big).first;
        moves->GetCardByChoicePlayer(first, ChoiceType::Red);
        // Each prediction writes its choice first and then the move used for it, so two
        // predictions give four lines in that order. A disabled log must stay empty.
        std::vector<std::string> expected;
        if (enabled)
            expected = { ToString(ChoiceType::Big), "Move type: " + ToString(R), ToString(ChoiceType::Red),
                "Move type: " + ToString(L) };
        EXPECT_EQ(log.lines, expected);
    }
}

TEST(GameLevelMoves, PredictionWithNoMoveLeftPlaysARandomMove)
{
    // A short last window, then more predictions than cards.
    for (auto type : { LevelResultType::Random, LevelResultType::Lose, LevelResultType::Win }) {
        SCOPED_TRACE(ToString(type));
        // Seven moves with a count of 5 leave a second window of two, and the one loss passed to
        // Make selects it. The seven predictions below therefore run past its end.
        Fixture fixture(type, Script({ L, L, L, L, L, L, L }), 5);
        auto moves = fixture.Make(1);
        Play play(*moves,
            { ChoiceType::Big, ChoiceType::Big, ChoiceType::Big, ChoiceType::Less, ChoiceType::Less, ChoiceType::Red,
                ChoiceType::Hearts });
        ASSERT_EQ(play.types.size(), 7u);
        // The two planned losses are followed by five random moves. A winning level may rewrite
        // its moves, so for it just the number of logged moves is checked.
        if (type != LevelResultType::Win) {
            EXPECT_EQ(play.types, Names({ L, L, R, R, R, R, R }));
        }
    }
}

TEST(GameLevelMovesLose, ChanceLossReplacesTheLastPlannedLoss)
{
    // Red over a list of Clubs fails whatever the move says.
    Card clubs(Suit::Clubs);
    // The first three moves list only Clubs, so each type in turn meets a certain failure:
    // RandomCard, LoseCard, then WinCard. The moves behind them hold the planned losses that could
    // be cancelled.
    std::vector<Move> script = { MakeMove(R, { clubs }), MakeMove(L, { clubs }), MakeMove(W, { clubs }), MakeMove(L),
        MakeMove(L), MakeMove(R) };
    Fixture fixture(LevelResultType::Lose, script, 6);
    GameLevelMovesLose moves(fixture.level, 0, fixture.Context());
    // Played moves have left this list, so each snapshot is one shorter than the one before.
    auto remainingTypes = [&] {
        std::vector<MoveType> types;
        for (const auto& move : moves.GetRemainingMoves())
            types.push_back(move.Type);
        return types;
    };

    Card current(Suit::Clubs, Dignity::Eight);
    EXPECT_FALSE(moves.GetCardByChoicePlayer(current, ChoiceType::Red).second);
    // After the first move L, W, L, L, R remain. The chance failure turns the last L into R, which
    // keeps the number of losses as planned and gives L, W, L, R, R.
    EXPECT_EQ(remainingTypes(), (std::vector<MoveType> { L, W, L, R, R }))
        << "a failed RandomCard cancels the last LoseCard";
    EXPECT_FALSE(moves.GetCardByChoicePlayer(current, ChoiceType::Red).second);
    EXPECT_EQ(remainingTypes(), (std::vector<MoveType> { W, L, R, R })) << "a failed LoseCard changes nothing";
    EXPECT_TRUE(moves.GetCardByChoicePlayer(current, ChoiceType::Hearts).second == false);
    EXPECT_EQ(remainingTypes(), (std::vector<MoveType> { L, R, R })) << "a failed WinCard changes nothing";
}

// Script, choices and verdicts run in parallel: entry i of each belongs to prediction i.
struct ColourCase {
    const char* name;
    std::vector<Move> script;
    std::vector<ChoiceType> choices;
    std::vector<bool> verdicts;
};

// Listing both black suits makes a Red prediction fail even on a move that is not a planned loss.
const Card Blacks[] = { Card(Suit::Clubs), Card(Suit::Spades) };

// Two right colours pass and the third is made to fail, even on a WinCard. In the second row the
// failed RandomCard leaves the count at 1 and also cancels the LoseCard at the end. The moves left
// become wins, so the forced failure comes at the fourth prediction and the last two succeed. In
// the last row the planned loss clears a count of 1, so two more successes are needed before the
// forced one.
const ColourCase ColourCases[] = {
    { "the third right colour in a row is made to fail, then the count starts again", Script({ W, W, W, W, W, W }),
        { ChoiceType::Red, ChoiceType::Black, ChoiceType::Red, ChoiceType::Red, ChoiceType::Black, ChoiceType::Red },
        { true, true, false, true, true, false } },
    { "a wrong colour in between neither counts nor resets",
        { MakeMove(W), MakeMove(R, { Blacks[0], Blacks[1] }), MakeMove(W), MakeMove(W), MakeMove(W), MakeMove(L) },
        { ChoiceType::Red, ChoiceType::Red, ChoiceType::Red, ChoiceType::Red, ChoiceType::Red, ChoiceType::Red },
        { true, false, true, false, true, true } },
    { "another prediction resets the count", Script({ W, W, W, W, W }),
        { ChoiceType::Red, ChoiceType::Big, ChoiceType::Red, ChoiceType::Red, ChoiceType::Red },
        { true, true, true, true, false } },
    { "a planned loss after one right colour resets the count", Script({ W, L, W, W, W }),
        { ChoiceType::Red, ChoiceType::Red, ChoiceType::Red, ChoiceType::Red, ChoiceType::Red },
        { true, false, true, true, false } },
};

TEST(GameLevelMovesWin, ColourCountForcesALoss)
{
    for (const auto& c : ColourCases) {
        SCOPED_TRACE(c.name);
        for (std::uint64_t seed = 0; seed < 20; ++seed) {
            // The count equals the script's length, so the whole script is a single window and
            // nothing is padded or cut off.
            Fixture fixture(LevelResultType::Win, c.script, static_cast<int>(c.script.size()), seed);
            GameLevelMovesWin moves(fixture.level, 0, fixture.Context());
            Card current = moves.ActiveCard();
            std::vector<bool> verdicts;
            for (auto choice : c.choices) {
                auto [card, isTrue] = moves.GetCardByChoicePlayer(current, choice);
                verdicts.push_back(isTrue);
                current = card;
            }
            // The same verdicts are expected for every seed, since these scripts leave no outcome
            // to chance.
            ASSERT_EQ(verdicts, c.verdicts) << "seed " << seed;
        }
    }
}

// The start counter tells how many suit predictions pass before the sure win; planned losses do
// not use it up.
struct SuitCase {
    const char* name;
    int startCounter;
    std::vector<Move> script;
    std::vector<std::string> types;
};

// In the first row the script holds WinCard throughout, yet the suit predictions after the sure
// one are played as RandomCard. In the last row L is not counted, the next R uses up the counter
// of 1, and the third prediction becomes the win: L, R, W, R, R.
const SuitCase SuitCases[] = {
    { "counter 0: the first suit prediction is a sure win", 0, Script({ W, W, W, W, W }), Names({ W, R, R, R, R }) },
    { "counter 1: the second is", 1, Script({ R, R, R, R, R }), Names({ R, W, R, R, R }) },
    { "a planned loss is kept and not counted", 0, Script({ L, R, R, R, R }), Names({ L, W, R, R, R }) },
    { "counter 1 behind a planned loss", 1, Script({ L, R, R, R, R }), Names({ L, R, W, R, R }) },
};

TEST(GameLevelMovesWin, OneSuitPredictionIsASureWin)
{
    for (const auto& c : SuitCases) {
        SCOPED_TRACE(c.name);
        int found = 0;
        // The starting counter varies with the seed, so seeds are tried until ten of them give the
        // counter this row needs.
        for (std::uint64_t seed = 0; found < 10; ++seed) {
            Fixture fixture(LevelResultType::Win, c.script, 5, seed);
            GameLevelMovesWin moves(fixture.level, 0, fixture.Context());
            if (moves.GetCounterSuitPlayed() != c.startCounter)
                continue;
            ++found;
            Play play(moves,
                { ChoiceType::Hearts, ChoiceType::Spades, ChoiceType::Clubs, ChoiceType::Diamonds,
                    ChoiceType::Hearts });
            ASSERT_EQ(play.types, c.types) << "seed " << seed;
            // Finds the position of the row's single WinCard, index 1 in the second row, to check
            // that this prediction succeeded.
            auto sure = std::find(c.types.begin(), c.types.end(), "WinCard") - c.types.begin();
            EXPECT_TRUE(play.verdicts[static_cast<std::size_t>(sure)]);
        }
    }
}

TEST(GameLevelMovesWin, NoPlannedLossLeftTurnsTheRestIntoWins)
{
    for (std::uint64_t seed = 0; seed < 50; ++seed) {
        Fixture fixture(LevelResultType::Win, Script({ R, R, L, R, R, R }), 6, seed);
        // The predictions below contain two colours and no suit, so neither the forced loss on a
        // third colour nor the sure suit win can disturb the expected types.
        auto moves = fixture.Make();
        // A wrong prediction on a random move cancels the only planned loss; once it is
        // cancelled or played, every move left becomes a win.
        Play play(*moves,
            { ChoiceType::Big, ChoiceType::Less, ChoiceType::Big, ChoiceType::Red, ChoiceType::Black,
                ChoiceType::Less });
        // Follows the planned loss at index 2. A failure at index 0 cancels it, and five wins
        // follow. A failure at index 1 does the same with four left. If both succeed, the loss is
        // played as written and the last three become wins.
        std::vector<std::string> expected = !play.verdicts[0] ? Names({ R, W, W, W, W, W })
            : !play.verdicts[1]                               ? Names({ R, R, W, W, W, W })
                                                              : Names({ R, R, L, W, W, W });
        ASSERT_EQ(play.types, expected) << "seed " << seed;
        for (std::size_t i = 0; i < play.types.size(); ++i) {
            // The type alone does not show that the prediction came true, so each move logged as a
            // win must also have a true verdict.
            if (play.types[i] == "WinCard") {
                ASSERT_TRUE(play.verdicts[i]) << "seed " << seed << " prediction " << i;
            }
        }
    }
}

}
