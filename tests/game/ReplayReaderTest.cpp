/*
 * Feeds replay texts to ReplayReader::Read and checks either the parsed Replay or the error it
 * returns. The good texts pin the header fields and the events with their line numbers, and one of
 * them is built through ReplayText, so writer and reader are held to the same format. The
 * parameterized suite runs one bad text per case and expects an error that opens with the source
 * name and the line. The last test builds its replays by hand, because CheckOnBoard is a separate
 * step that needs the board's extent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Replay.h"
#include "game/ReplayReader.h"
#include "support/CaseName.h"

namespace crumble {
namespace {

constexpr const char* kHeader = "{\"seed\":5,\"level\":3}\n";

TEST(ReplayReader, ReadsTheHeaderAndEveryEventInOrder) {
    const auto replay =
        ReplayReader::Read(std::string(kHeader) +
                               "{\"frame\":0,\"type\":\"down\",\"world\":[1,-2]}\n"
                               "\n"
                               "{\"frame\":4,\"type\":\"move\",\"world\":[1.5,-2]}\r\n"
                               "{\"frame\":4,\"type\":\"up\",\"world\":[3,-2.25]}",
                           "r.jsonl");
    ASSERT_TRUE(replay.ok()) << replay.error();
    EXPECT_EQ(replay->seed, 5u);
    EXPECT_EQ(replay->level, 3);
    EXPECT_TRUE(replay->levelFile.empty());
    // The last value of each event is its line in the text, which later error messages depend on.
    const std::vector<ReplayEvent> expected = {
        {0, ReplayEvent::Type::Down, {1, -2}, 2},
        {4, ReplayEvent::Type::Move, {1.5f, -2}, 4},
        {4, ReplayEvent::Type::Up, {3, -2.25f}, 5},
    };
    EXPECT_EQ(replay->events, expected);
}

// The level is either a number or a text: a text goes to levelFile and leaves level at 0, while a
// number leaves levelFile empty. A header with no events after it is a valid replay.
TEST(ReplayReader, TakesALevelFileAsTheLevel) {
    const auto replay = ReplayReader::Read("{\"seed\":0,\"level\":\"levels/mine.txt\"}\n", "r");
    ASSERT_TRUE(replay.ok()) << replay.error();
    EXPECT_EQ(replay->level, 0);
    EXPECT_EQ(replay->levelFile, "levels/mine.txt");
    EXPECT_TRUE(replay->events.empty());
}

// What the recorder writes reads back as the same events.
TEST(ReplayReader, ReadsBackWhatTheRecorderWrites) {
    const std::vector<ReplayEvent> events = {
        {0, ReplayEvent::Type::Down, {0.1f, -3.3f}, 2},
        {12, ReplayEvent::Type::Move, {1.0f / 3, 2.7f}, 3},
        {13, ReplayEvent::Type::Up, {-8.999f, 7.25f}, 4},
    };
    std::string text = ReplayText::Header(42, 0, "a level.txt");
    for (const ReplayEvent& event : events) text += ReplayText::Event(event);
    const auto replay = ReplayReader::Read(text, "r");
    ASSERT_TRUE(replay.ok()) << replay.error();
    EXPECT_EQ(replay->seed, 42u);
    EXPECT_EQ(replay->levelFile, "a level.txt");
    EXPECT_EQ(replay->events, events);
    // Pins the written form too: 0.1f is written as 0.1, not as 0.100000001.
    EXPECT_EQ(ReplayText::Event(events[0]),
              "{\"frame\":0,\"type\":\"down\",\"world\":[0.1,-3.3]}\n");
}

// One refused text. The line counts from 1, and `says` is just a fragment of the message, so the
// wording around it can change without breaking the case.
struct BadReplay {
    const char* what;
    std::string text;
    int line;
    const char* says;
};

class ReplayReaderRefuses : public ::testing::TestWithParam<BadReplay> {};

// Calling rfind with position 0 can match only at the start, which makes it a test for the prefix.
// The fragment may stand anywhere in the message.
TEST_P(ReplayReaderRefuses, TheWholeFileNamingTheLine) {
    const BadReplay& bad = GetParam();
    const auto replay = ReplayReader::Read(bad.text, "game.replay");
    ASSERT_FALSE(replay.ok());
    const std::string prefix = "game.replay line " + std::to_string(bad.line) + ": ";
    EXPECT_EQ(replay.error().rfind(prefix, 0), 0u) << replay.error();
    EXPECT_NE(replay.error().find(bad.says), std::string::npos) << replay.error();
}

const std::string kDown = "{\"frame\":3,\"type\":\"down\",\"world\":[0,0]}\n";

INSTANTIATE_TEST_SUITE_P(
    Kinds, ReplayReaderRefuses,
    ::testing::Values(
        BadReplay{"empty", "", 1, "no header"},
        BadReplay{"header not JSON", "seed=5 level=3\n", 1, "not JSON"},
        BadReplay{"event not JSON", std::string(kHeader) + kDown + "{\"frame\":4,\"type\":\n", 3,
                  "not JSON"},
        BadReplay{"event not an object", std::string(kHeader) + "[4,\"down\",0,0]\n", 2,
                  "not a JSON object"},
        BadReplay{"header without a seed", "{\"level\":3}\n", 1, "\"seed\""},
        BadReplay{"negative seed", "{\"seed\":-1,\"level\":3}\n", 1, "\"seed\""},
        BadReplay{"header without a level", "{\"seed\":1}\n", 1, "\"level\""},
        BadReplay{"level 0", "{\"seed\":1,\"level\":0}\n", 1, "\"level\""},
        BadReplay{
            "unknown type",
            std::string(kHeader) + kDown + "{\"frame\":4,\"type\":\"jump\",\"world\":[0,0]}\n", 3,
            "unknown event type 'jump'"},
        BadReplay{"type not a text",
                  std::string(kHeader) + "{\"frame\":4,\"type\":1,\"world\":[0,0]}\n", 2,
                  "\"type\""},
        BadReplay{"frames out of order",
                  std::string(kHeader) + kDown + "{\"frame\":2,\"type\":\"up\",\"world\":[0,0]}\n",
                  3, "frame 2 comes after frame 3 of line 2"},
        BadReplay{"negative frame",
                  std::string(kHeader) + "{\"frame\":-1,\"type\":\"up\",\"world\":[0,0]}\n", 2,
                  "\"frame\""},
        BadReplay{"fractional frame",
                  std::string(kHeader) + "{\"frame\":1.5,\"type\":\"up\",\"world\":[0,0]}\n", 2,
                  "\"frame\""},
        BadReplay{"frame beyond a whole number",
                  std::string(kHeader) + "{\"frame\":4294967296,\"type\":\"up\",\"world\":[0,0]}\n",
                  2, "\"frame\""},
        BadReplay{"world of one number",
                  std::string(kHeader) + "{\"frame\":1,\"type\":\"up\",\"world\":[0]}\n", 2,
                  "\"world\""},
        BadReplay{"world of texts",
                  std::string(kHeader) + "{\"frame\":1,\"type\":\"up\",\"world\":[\"0\",\"1\"]}\n",
                  2, "\"world\""},
        BadReplay{"world beyond a float",
                  std::string(kHeader) + "{\"frame\":1,\"type\":\"up\",\"world\":[1e39,0]}\n", 2,
                  "not a finite point"}),
    test::CaseName());

TEST(ReplayReader, RefusesEventsOffTheBoardNamingTheLine) {
    // A board of 3 rows and 4 columns of 2 units: x in [-4, 4], y in [-3, 3].
    const ReplayReader::BoardExtent board{3, 4, 2};
    struct Case {
        Vector2 world;
        bool on;
    };
    // The edges belong to the board: the corners (4, 3) and (-4, -3) pass, while 4.01 in x or
    // -3.01 in y is refused. Each refused point leaves the range on one axis only, so both axes
    // are checked separately.
    const std::vector<Case> cases = {
        {{0, 0}, true},       {{4, 3}, true},   {{-4, -3}, true},  {{4.01f, 0}, false},
        {{0, -3.01f}, false}, {{-5, 0}, false}, {{0, 100}, false},
    };
    for (const Case& c : cases) {
        Replay replay;
        // The first event is at the centre and always fits, so a refusal must come from the
        // second. Its line, 7, differs from its index and its frame, which shows that the message
        // uses the line stored in the event.
        replay.events = {{0, ReplayEvent::Type::Down, {0, 0}, 2},
                         {1, ReplayEvent::Type::Up, c.world, 7}};
        const Status checked = ReplayReader::CheckOnBoard(replay, board, "r");
        EXPECT_EQ(checked.ok(), c.on) << c.world.x << ", " << c.world.y;
        if (!c.on) {
            EXPECT_EQ(checked.error().rfind("r line 7: ", 0), 0u) << checked.error();
            EXPECT_NE(checked.error().find("off the board"), std::string::npos) << checked.error();
        }
    }
}

}  // namespace
}  // namespace crumble
