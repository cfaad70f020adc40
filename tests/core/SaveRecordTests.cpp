/*
 * Checks how records become JSON text and how text is laid back over a record, without a store. A
 * record lists its members in Fields(); RecordToText writes them in that order, and SaveCodec
 * reads them over a record that already holds defaults. Problems go into RecordFindings: a fatal
 * fault makes the record unusable, while a kept entry notes a value that was passed over and
 * leaves the rest usable. The sample records mix numbers, texts, enumerations, lists and nested
 * records, so faults can be placed at any depth.
 */
#include "core/saves/SaveRecord.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using MyGame::Core::Field;
using MyGame::Core::RecordFindings;
using MyGame::Core::RecordPath;
using MyGame::Core::RecordToText;
using MyGame::Core::SaveCodec;

// Has no Default(), which the Read helper needs, so this record is only written here.
struct SettingsRecord {
    bool MusicEnabled = true;
    bool SoundEnabled = true;
    bool VibrationEnabled = true;
    bool NotificationEnabled = true;

    static constexpr auto Fields()
    {
        return std::tuple { Field("MusicEnabled", &SettingsRecord::MusicEnabled),
            Field("SoundEnabled", &SettingsRecord::SoundEnabled),
            Field("VibrationEnabled", &SettingsRecord::VibrationEnabled),
            Field("NotificationEnabled", &SettingsRecord::NotificationEnabled) };
    }
};

// The gap between 1 and 5 matters: 2 lies within the range and is still no value, so comparing
// with the lowest and highest would not be enough.
enum class Colour { Red = 0, Green = 1, Blue = 5 };
constexpr std::array<Colour, 3> AllValues(Colour)
{
    return { Colour::Red, Colour::Green, Colour::Blue };
}
// No AllValues: any number of the underlying type is taken.
enum class Tag : std::uint8_t { First, Second };

struct Entry {
    std::string ID;
    std::int64_t Ticks = 0;
    Colour Shade = Colour::Green;

    // Differs from the initializers in each member. A list element read with missing members shows
    // by its 7 and Blue that it began here and not from Ticks 0 and Green.
    static Entry Default() { return { "unnamed", 7, Colour::Blue }; }
    static constexpr auto Fields()
    {
        return std::tuple { Field("ID", &Entry::ID), Field("Ticks", &Entry::Ticks), Field("Shade", &Entry::Shade) };
    }
    bool operator==(const Entry&) const = default;
};

struct Inner {
    // Differs from the 2 that RichRecord::Default() sets, so a test can tell whether a nested
    // record was built anew or kept from the outer default.
    int Depth = 1;
    std::vector<std::string> Names;

    static constexpr auto Fields()
    {
        return std::tuple { Field("Depth", &Inner::Depth), Field("Names", &Inner::Names) };
    }
    bool operator==(const Inner&) const = default;
};

// Declared out of alphabetical order, so a writer that sorts shows.
struct RichRecord {
    int Zeta = 0;
    bool Alpha = false;
    std::int64_t Big = 0;
    float Ratio = 0;
    double Precise = 0;
    std::string Title;
    Colour Shade = Colour::Red;
    Tag Label = Tag::First;
    std::vector<int> Counts;
    std::vector<Entry> Entries;
    Inner Nested;

    static RichRecord Default()
    {
        // Starts from the initializers and changes only some members; the others, such as Shade at
        // Red, keep their initial values.
        RichRecord record;
        record.Zeta = 3;
        record.Title = "default";
        record.Counts = { 9 };
        record.Nested.Depth = 2;
        return record;
    }
    static constexpr auto Fields()
    {
        // The order here is the order in the written text, and the names are the keys, so changing
        // a name makes old texts lose that member.
        return std::tuple { Field("Zeta", &RichRecord::Zeta), Field("Alpha", &RichRecord::Alpha),
            Field("Big", &RichRecord::Big), Field("Ratio", &RichRecord::Ratio), Field("Precise", &RichRecord::Precise),
            Field("Title", &RichRecord::Title), Field("Shade", &RichRecord::Shade), Field("Label", &RichRecord::Label),
            Field("Counts", &RichRecord::Counts), Field("Entries", &RichRecord::Entries),
            Field("Nested", &RichRecord::Nested) };
    }
    bool operator==(const RichRecord&) const = default;
};

// Reads `text` over the record's Default(), as a load does.
template <class T> T Read(const std::string& text, RecordFindings& findings)
{
    // Members that the text does not name keep what is set here.
    T record = T::Default();
    // The empty path stands for the record itself, so its members are reported as "/Zeta" and the
    // like. After a fatal finding the tests look only at the findings, not at the returned record.
    SaveCodec<T>::Read(Engine::Json::parse(text), record, findings, RecordPath {});
    return record;
}

TEST(SaveRecord, SettingsTextIsCompactInDeclarationOrder)
{
    SettingsRecord settings;
    settings.VibrationEnabled = false;
    settings.NotificationEnabled = false;
    EXPECT_EQ(RecordToText(settings),
        R"({"MusicEnabled":true,"SoundEnabled":true,"VibrationEnabled":false,"NotificationEnabled":false})");
}

TEST(SaveRecord, EveryKindOfMemberWritesAndReadsBack)
{
    RichRecord record;
    record.Zeta = -4;
    record.Alpha = true;
    // Needs all 63 bits: passing through a double, which holds whole numbers exactly only up to
    // 2^53, would change it.
    record.Big = std::numeric_limits<std::int64_t>::max();
    // Must be written as 0.1 and not with the longer digits that the float has as a double, and
    // still read back to the same float.
    record.Ratio = 0.1f;
    record.Precise = 2.5;
    record.Shade = Colour::Blue;
    record.Label = Tag::Second;
    record.Counts = { 1, 2 };
    record.Entries = { { "a", 10, Colour::Red }, { "", -1, Colour::Green } };
    record.Nested = { 4, { "x", "y" } };

    const std::string text = RecordToText(record);
    // Title is empty here but "default" in Default(), and Counts replaces the default's 9 with two
    // numbers. The comparison after reading thus also shows that stored values win over defaults
    // and that lists are replaced, not extended.
    EXPECT_EQ(text,
        R"({"Zeta":-4,"Alpha":true,"Big":9223372036854775807,"Ratio":0.1,"Precise":2.5,"Title":"","Shade":5,)"
        R"("Label":1,"Counts":[1,2],"Entries":[{"ID":"a","Ticks":10,"Shade":0},{"ID":"","Ticks":-1,"Shade":1}],)"
        R"("Nested":{"Depth":4,"Names":["x","y"]}})");

    RecordFindings findings;
    EXPECT_EQ(Read<RichRecord>(text, findings), record);
    EXPECT_FALSE(findings.IsFatal()) << findings.fatal;
    EXPECT_TRUE(findings.kept.empty());
}

TEST(SaveRecord, MissingMembersKeepTheirDefaults)
{
    RecordFindings findings;
    // "Gone" is no member of the record and is passed over. Members that the text does not name,
    // such as Zeta at 3 and Counts with its 9, come from Default().
    RichRecord record
        = Read<RichRecord>(R"({"Alpha":true,"Entries":[{"ID":"only"}],"Nested":{"Names":["n"]},"Gone":1})", findings);
    EXPECT_FALSE(findings.IsFatal()) << findings.fatal;

    RichRecord expected = RichRecord::Default();
    expected.Alpha = true;
    // A list element starts from its own Default(); a nested record keeps the outer default's values.
    expected.Entries = { { "only", 7, Colour::Blue } };
    expected.Nested = { 2, { "n" } };
    EXPECT_EQ(record, expected);
}

TEST(SaveRecord, AWrongTypeAnywhereMakesTheRecordUnusable)
{
    struct Case {
        const char* text;
        const char* fault;
    };
    // The numbers pass a limit by their type: 2147483648 is one more than an int holds,
    // 18446744073709551615 fits only an unsigned 64-bit number, and 1e300 fits a double but not a
    // float. List elements are named by their index from 0, so "/Entries/1/ID" is the second
    // entry. A text in place of an enumeration's number is fatal, unlike an unknown number.
    const Case cases[] = {
        { R"({"Alpha":"true"})", "/Alpha: expected true or false" },
        { R"({"Zeta":1.5})", "/Zeta: expected a whole number" },
        { R"({"Zeta":2147483648})", "/Zeta: expected a whole number from -2147483648 to 2147483647" },
        { R"({"Big":18446744073709551615})", "/Big: expected a whole number from" },
        { R"({"Ratio":1e300})", "/Ratio: the number 1e+300 is out of range" },
        { R"({"Precise":"2.5"})", "/Precise: expected a number" },
        { R"({"Title":null})", "/Title: expected a text" },
        { R"({"Shade":"Blue"})", "/Shade: expected a whole number" },
        { R"({"Counts":{"0":1}})", "/Counts: expected a list" },
        { R"({"Counts":[1,"2"]})", "/Counts/1: expected a whole number" },
        { R"({"Entries":[{"ID":"a"},{"ID":3}]})", "/Entries/1/ID: expected a text" },
        { R"({"Entries":[7]})", "/Entries/0: expected an object" },
        { R"({"Nested":[]})", "/Nested: expected an object" },
        { R"({"Nested":{"Names":[true]}})", "/Nested/Names/0: expected a text" },
        { R"(["Zeta",1])", "/: expected an object" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RecordFindings findings;
        Read<RichRecord>(c.text, findings);
        // Looks for a part only, since some messages go on, for example with the allowed range.
        EXPECT_NE(findings.fatal.find(c.fault), std::string::npos) << findings.fatal;
    }
}

// A stored count the game cannot use (one that would size memory or index past a table)
// costs the whole record, which then loads as its default.
struct Tally {
    // Within its own bound, so the fallback record is itself valid.
    int Count = 3;
    std::vector<int> Marks;
    static Tally Default() { return {}; }
    static constexpr auto Fields()
    {
        // Both ends belong to the range: 0 and 52 are read, while -1 and 53 are refused.
        return std::tuple { Field("Count", &Tally::Count, MyGame::Core::Bound { 0, 52 }),
            Field("Marks", &Tally::Marks) };
    }
};

TEST(SaveRecord, ANumberOutsideItsBoundMakesTheRecordUnusable)
{
    struct Case {
        const char* text;
        const char* fault; // Null when the record reads.
    };
    const Case cases[] = {
        { R"({"Count":0})", nullptr },
        { R"({"Count":52})", nullptr },
        { R"({"Count":53})", "/Count: expected a value from 0 to 52, got 53" },
        { R"({"Count":-1})", "/Count: expected a value from 0 to 52, got -1" },
        { R"({"Count":2000000000})", "/Count: expected a value from 0 to 52, got 2000000000" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RecordFindings findings;
        Read<Tally>(c.text, findings);
        // The null has to be sorted out first, because comparing a text with a null pointer is
        // undefined. Where a fault is expected, the whole message must match, including the value
        // found.
        if (c.fault)
            EXPECT_EQ(findings.fatal, c.fault);
        else
            EXPECT_FALSE(findings.IsFatal()) << findings.fatal;
    }
}

TEST(SaveRecord, UnknownEnumerationValuesKeepTheDefaultAndAreNoted)
{
    // Numbers 2 and -1 are not in Colour's list, so each member keeps what it had: Red (0) from
    // the record's default and Blue (5) from the entry's. The findings give the path, the refused
    // number and the one kept.
    RecordFindings findings;
    RichRecord record = Read<RichRecord>(R"({"Zeta":8,"Shade":2,"Label":200,"Entries":[{"Shade":-1}]})", findings);
    EXPECT_FALSE(findings.IsFatal()) << findings.fatal;
    EXPECT_EQ(record.Zeta, 8);
    EXPECT_EQ(record.Shade, Colour::Red);
    // Without a list of values, any number of the underlying type is taken as it is.
    EXPECT_EQ(static_cast<int>(record.Label), 200);
    EXPECT_EQ(record.Entries.at(0).Shade, Colour::Blue);
    EXPECT_EQ(findings.kept,
        (std::vector<std::string> { "/Shade: no such value 2; kept 0", "/Entries/0/Shade: no such value -1; kept 5" }));

    RecordFindings outOfType;
    // One more than the 255 that the underlying type holds. Cutting it to 8 bits would give 0
    // without a trace; it is noted as unknown instead.
    Read<RichRecord>(R"({"Label":256})", outOfType);
    EXPECT_EQ(outOfType.kept, (std::vector<std::string> { "/Label: no such value 256; kept 0" }));
}

TEST(SaveRecord, AnyTextAndNumberGiveAReadableText)
{
    RichRecord record;
    // JSON has no way to write NaN, so the value is saved as 0 with a warning and the text stays
    // readable.
    record.Precise = std::numeric_limits<double>::quiet_NaN();
    record.Ratio = -1.5e-7f;
    // Mixes characters that need escaping, valid sequences of two and four bytes, and three kinds
    // of broken bytes, set apart by bars so that each replacement can be placed.
    record.Title = "q\"b\\s/\n\t\x01\x7f \xC3\xA9 \xF0\x9F\x98\x80|\xff|\xED\xA0\x80|\xC3";
    // The explicit length carries the text past its inner NUL, where a plain literal would end
    // after "nul". Eleven also takes in the literal's closing NUL, so the name ends with one, and
    // both must survive the round trip.
    record.Nested.Names = { std::string("nul\0inside", 11) };
    Engine::LogCapture log;
    const std::string text = RecordToText(record);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "/Precise is not a finite number; saved as 0"), 1);
    EXPECT_NE(text.find(R"("Ratio":-1.5e-07,)"), std::string::npos) << text;

    RecordFindings findings;
    RichRecord read = Read<RichRecord>(text, findings);
    EXPECT_FALSE(findings.IsFatal()) << findings.fatal;
    EXPECT_EQ(read.Precise, 0.0);
    EXPECT_EQ(read.Ratio, record.Ratio);
    // Bytes that are not UTF-8 (a stray byte, a surrogate, a cut sequence) each become U+FFFD.
    const std::string replacement = "\xEF\xBF\xBD";
    // The surrogate is three bytes long and gives three replacements, one per byte. The stray byte
    // and the cut sequence give one each.
    EXPECT_EQ(read.Title,
        "q\"b\\s/\n\t\x01\x7f \xC3\xA9 \xF0\x9F\x98\x80|" + replacement + "|" + replacement + replacement + replacement
            + "|" + replacement);
    EXPECT_EQ(read.Nested.Names, record.Nested.Names);
}

}
