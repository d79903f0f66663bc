/*
 * Tests how NativeLayer turns lines and posts into messages and hands them to a connected
 * receiver. A table test feeds single lines to the parser without an App. The delivery tests run
 * an App over a temporary folder, write to the inbox file there or post directly, step frames and
 * compare what the receiver wrote into one shared list. Timing matters: the inbox is read at the
 * first update and then once a second, so a test that appends later runs 60 more frames before it
 * looks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/sys/NativeLayer.h"
#include "support/TempFolder.h"

namespace crumble {
namespace {

using Kind = NativeLayer::Message::Kind;

// --- reading a line ---------------------------------------------------------

struct LineCase {
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores
    // and must differ from row to row.
    const char* what;
    const char* line;
    Kind kind;
    // For a dialog answer this is the bare answer as text, so the number 0 becomes "0"; for the
    // other kind it is the whole line, unchanged.
    const char* text;
};

// GoogleTest finds this by argument type and prints the row's name in a failure instead of the raw
// bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.what;
}

class InboxLine : public ::testing::TestWithParam<LineCase> {};

// A line counts as an answer only if dialogAnswer is its single key and the value has no escape.
// With "ID": 2 beside it the same line is passed on whole as a message, and so is text that is not
// JSON.
TEST_P(InboxLine, IsADialogAnswerOnlyInItsOwnShape) {
    const NativeLayer::Message message = NativeLayer::ParseInboxLine(GetParam().line);
    EXPECT_EQ(message.kind, GetParam().kind);
    EXPECT_EQ(message.text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, InboxLine,
    ::testing::Values(
        LineCase{"answer_as_text", R"({"dialogAnswer": "1"})", Kind::DialogAnswer, "1"},
        LineCase{"answer_as_number", R"({"dialogAnswer":0})", Kind::DialogAnswer, "0"},
        LineCase{"answer_spaced_and_negative", R"(  { "dialogAnswer" : -1 }  )", Kind::DialogAnswer,
                 "-1"},
        LineCase{"answer_any_text", R"({"dialogAnswer": "stay"})", Kind::DialogAnswer, "stay"},
        LineCase{"answer_with_more_keys_is_a_message", R"({"dialogAnswer": "1", "ID": 2})",
                 Kind::Json, R"({"dialogAnswer": "1", "ID": 2})"},
        LineCase{"answer_with_an_escape_is_a_message", R"({"dialogAnswer": "a\"b"})", Kind::Json,
                 R"({"dialogAnswer": "a\"b"})"},
        LineCase{"a_message_as_written", R"({"ID":401,"stringValue":"high_level"})", Kind::Json,
                 R"({"ID":401,"stringValue":"high_level"})"},
        LineCase{"not_json_is_passed_on", "not json", Kind::Json, "not json"}),
    [](const auto& test) { return std::string(test.param.what); });

// --- delivery ---------------------------------------------------------------

class Game : public Component {};

class NativeLayerTest : public ::testing::Test {
protected:
    NativeLayerTest() { app_.emplace(); }

    App& app() { return *app_; }
    std::filesystem::path inbox() const { return folder_.path() / "native-inbox.jsonl"; }

    // Without an inbox the layer gets an empty path, which leaves posts as its only source.
    NativeLayer& StartNative(bool withInbox = true) {
        return *GameObject::Create("NativeLayer")
                    ->AddComponent<NativeLayer>(withInbox ? folder_.path()
                                                          : std::filesystem::path());
    }
    // A receiver writing "message <text>" and "answer <text>" into `heard`.
    Game& Connect(NativeLayer& native) {
        // The component stands for the receiver's lifetime: once its object is destroyed, the
        // callbacks are no longer called. They capture the fixture, which outlives the App.
        Game* game = GameObject::Create("Bridge")->AddComponent<Game>();
        native.Connect(*game,
                       {[this](const std::string& json) { heard.push_back("message " + json); },
                        [this](const std::string& text) { heard.push_back("answer " + text); }});
        return *game;
    }
    void Append(const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before the next frame. Binary mode keeps "\n" and "\r\n" exactly as given, and the file
        // is made if it does not exist.
        std::ofstream(inbox(), std::ios::binary | std::ios::app) << text;
    }
    void Replace(const std::string& text) const {
        std::ofstream(inbox(), std::ios::binary | std::ios::trunc) << text;
    }
    // A new run over the same data folder.
    void Restart() {
        // The folder stays while the App goes, so what the first run left on disk meets the
        // second. Do not use a layer or receiver obtained before this point.
        app_.reset();
        app_.emplace();
        heard.clear();
    }

    std::vector<std::string> heard;

private:
    // Declared before the App, so it is made first and removed last; the App never runs without
    // its folder.
    test::TempFolder folder_;
    std::optional<App> app_;
};

TEST_F(NativeLayerTest, PostedMessagesArriveInTheNextUpdateInOrder) {
    NativeLayer& native = StartNative(false);
    Connect(native);
    app().Frame();
    native.PostMessage("{\"ID\":1}");
    native.PostDialogAnswer("1");
    std::thread other([&] { native.PostMessage("{\"ID\":2}"); });
    // Joining before the check fixes the order: the other thread's post surely comes third.
    other.join();
    EXPECT_TRUE(heard.empty());
    app().Frame();
    EXPECT_EQ(heard,
              (std::vector<std::string>{"message {\"ID\":1}", "answer 1", "message {\"ID\":2}"}));
    app().RunFrames(3);
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(NativeLayerTest, MessagesWaitForAReceiver) {
    NativeLayer& native = StartNative(false);
    native.PostMessage("early");
    app().RunFrames(5);
    Game& first = Connect(native);
    // Destroyed before a frame has run, so this receiver never had a chance to take the waiting
    // message.
    GameObject::DestroyImmediate(&first.gameObject());
    app().RunFrames(5);  // its receiver went with it
    EXPECT_TRUE(heard.empty());
    Connect(native);
    app().Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"message early"}));
}

TEST_F(NativeLayerTest, TheInboxIsReadAtStartThenLookedAtOnceASecond) {
    // The empty last line must not turn into a message, and the carriage return appended further
    // down must not end up in the text.
    Append("{\"ID\":1}\n{\"dialogAnswer\": \"0\"}\n\n");
    NativeLayer& native = StartNative();
    Connect(native);
    app().Frame();  // 1,000 ticks: read at start
    EXPECT_EQ(heard, (std::vector<std::string>{"message {\"ID\":1}", "answer 0"}));
    heard.clear();
    Append("{\"ID\":2}\r\n");
    app().RunFrames(59);  // 60,000 ticks
    EXPECT_TRUE(heard.empty());
    app().Frame();  // 61,000 ticks: a second after the read
    EXPECT_EQ(heard, (std::vector<std::string>{"message {\"ID\":2}"}));
}

TEST_F(NativeLayerTest, OnlyWholeLinesAreTaken) {
    // The second line has no line end yet, so it is left alone until the rest arrives. The list is
    // not cleared in between, which also shows that the first line is not delivered again.
    Append("{\"ID\":1}\n{\"ID\":");
    NativeLayer& native = StartNative();
    Connect(native);
    app().Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"message {\"ID\":1}"}));
    Append("2}\n");
    app().RunFrames(60);
    EXPECT_EQ(heard, (std::vector<std::string>{"message {\"ID\":1}", "message {\"ID\":2}"}));
}

TEST_F(NativeLayerTest, TakenLinesAreNotDeliveredTwiceNotEvenInTheNextRun) {
    Append("{\"ID\":1}\n");
    {
        NativeLayer& native = StartNative();
        Connect(native);
        app().Frame();
        Append("{\"ID\":2}\n");
        app().RunFrames(60);
        // Two more seconds mean two more looks at an unchanged file.
        app().RunFrames(120);  // nothing new: nothing again
        EXPECT_EQ(heard, (std::vector<std::string>{"message {\"ID\":1}", "message {\"ID\":2}"}));
    }
    Restart();
    Append("{\"ID\":3}\n");
    NativeLayer& native = StartNative();
    Connect(native);
    app().RunFrames(120);
    // The file still holds all three lines, so how far it was read must have outlasted the first
    // App.
    EXPECT_EQ(heard, (std::vector<std::string>{"message {\"ID\":3}"}));
}

TEST_F(NativeLayerTest, ANewInboxFileIsReadFromItsStart) {
    Append("{\"ID\":1}\n{\"ID\":2}\n");
    NativeLayer& native = StartNative();
    Connect(native);
    app().Frame();
    heard.clear();
    Replace("{\"ID\":7}\n");  // shorter than what was taken
    app().RunFrames(60);
    EXPECT_EQ(heard, (std::vector<std::string>{"message {\"ID\":7}"}));
    heard.clear();
    // The file taken before had 9 bytes and this one has 28, so its size looks like mere growth.
    // Reading on from byte 9 would skip ID 8; the different beginning has to give the new file
    // away.
    Replace("{\"ID\":8}\n{\"ID\":9}\n{\"ID\":10}\n");  // longer, with another start
    app().RunFrames(60);
    EXPECT_EQ(heard, (std::vector<std::string>{"message {\"ID\":8}", "message {\"ID\":9}",
                                               "message {\"ID\":10}"}));
}

TEST_F(NativeLayerTest, WithoutAnInboxFileOnlyPostsArrive) {
    NativeLayer& native = StartNative();
    Connect(native);
    app().RunFrames(120);
    EXPECT_TRUE(heard.empty());
    Append("{\"ID\":5}\n");  // the file appears later
    // One second is enough for the next look, which must still happen after earlier looks found no
    // file.
    app().RunFrames(60);
    EXPECT_EQ(heard, (std::vector<std::string>{"message {\"ID\":5}"}));
}

}  // namespace
}  // namespace crumble
