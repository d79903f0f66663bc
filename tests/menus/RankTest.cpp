/*
 * Feeds the leaderboard panel the JSON messages of the native layer and compares what its rows
 * display. Message 401 carries the whole list and 402 the player's own row, each as JSON text
 * nested in a string field of an outer JSON object. Deliver hands a message to the SDK manager and
 * runs a frame, after which the rows are read back from the panel's content as plain strings. The
 * other tests cover the connect button, rows that arrive while the panel is closed, the pinned
 * row's fallback to the saved record, and the reading of numbers.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "MetaPanelsFixture.h"
#include "ui/menus/UIRank.h"
#include "ui/menus/UIRankItem.h"

namespace crumble::test {
namespace {

class RankTest : public MetaPanelsFixture {
protected:
    // Children without a UIRankItem are skipped. Call this again after each delivery, since a new
    // list makes new row objects and older pointers no longer count.
    static std::vector<UIRankItem*> Rows(const UIRank& board) {
        std::vector<UIRankItem*> rows;
        const Transform& content = *board.TransContent;
        for (int i = 0; i < content.childCount(); ++i) {
            if (auto* row = content.GetChild(i)->gameObject().GetComponent<UIRankItem>())
                rows.push_back(row);
        }
        return rows;
    }
    // What a row shows: place (medal number or text), name, level, stars.
    static std::string Shows(const UIRankItem& row) {
        // All the parts that are visible are joined, without stopping at the first. A row showing
        // two medals, or a medal and a number, thus gives a string such as "medal1#1" that matches
        // no expected one.
        std::string place;
        for (int medal = 1; medal <= 3; ++medal) {
            if (Shown(row.gameObject(), "Rank/Image" + std::to_string(medal)))
                place += "medal" + std::to_string(medal);
        }
        if (Shown(row.gameObject(), "Rank/Text")) place += "#" + row.textRank->text();
        return place + " " + row.textName->text() + " " + row.textLevel->text() + " " +
               row.textStar->text();
    }
    // The assertion returns from this helper only; the calling test goes on with the failure
    // recorded.
    void Deliver(const std::string& message) {
        ASSERT_TRUE(AndroidSDKManager::Instance()->OnSDKMessage(message));
        app().Frame();
    }
    // The rows are escaped because they travel as the value of a string field: [{"rank":"1"}]
    // becomes [{\"rank\":\"1\"}] inside the outer quotes.
    static std::string Rows401(const std::string& rows) {
        return R"({"ID":401,"stringValue":"high_level","stringValue2":")" + Escape(rows) + R"("})";
    }
    // The same envelope as 401, but with a single row object in place of an array.
    static std::string Row402(const std::string& row) {
        return R"({"ID":402,"stringValue":"high_level","stringValue2":")" + Escape(row) + R"("})";
    }
    // Rank and score are strings in the message, which lets the tests send text that is not a
    // number.
    static std::string Row(const std::string& name, const std::string& rank,
                           const std::string& score, const std::string& id) {
        return nlohmann::json{{"userName", name},
                              {"rank", rank},
                              {"score", score},
                              {"imageUrl", ""},
                              {"playerId", id}}
            .dump();
    }

private:
    // Dumping a JSON string escapes its inner quotes and backslashes and adds one quote at each
    // end. Those two are cut off, since the envelope brings its own; the dump is at least two
    // characters long even for empty text.
    static std::string Escape(const std::string& json) {
        const std::string quoted = nlohmann::json(json).dump();
        return quoted.substr(1, quoted.size() - 2);
    }
};

TEST_F(RankTest, RowsShowTheirPlaceNameLevelAndStars) {
    UIRank* board = Open<UIRank>(UIType::Rank);
    ASSERT_NE(board, nullptr);
    Deliver(Rows401("[" + Row("Ann", "1", "300", "a") + "," + Row("Bo", "2", "57", "b") + "," +
                    Row("Cy", "3", "0", "c") + "," + Row("Di", "12", "40", "d") + "," +
                    Row("<b>Ed</b>", "x7", "ninety", "e") + "," +
                    Row("Flo", "-4", "99999999999", "f") + "]"));
    app().Frame();
    std::vector<std::string> shown;
    for (const UIRankItem* row : Rows(*board)) shown.push_back(Shows(*row));
    // Places 1 to 3 show a medal, others their number. Stars are three times the level, so 57
    // gives 171. The level text is shown as it came, but "ninety" and 99999999999, which does not
    // fit an int, count as 0 for the stars, and the rank "x7" becomes #0.
    const std::vector<std::string> expected = {
        "medal1 Ann 300 900", "medal2 Bo 57 171",      "medal3 Cy 0 0",
        "#12 Di 40 120",      "#0 <b>Ed</b> ninety 0", "#-4 Flo 99999999999 0",
    };
    EXPECT_EQ(shown, expected);
    const UIRankItem* named = Rows(*board)[4];
    // With rich text off, the tags in a player's name are displayed as typed instead of changing
    // how it looks.
    EXPECT_FALSE(named->textName->supportRichText());
    EXPECT_FALSE(Shown(board->gameObject(), "Content/GoogleConnect"));
    EXPECT_EQ(log().ErrorCount(), 0) << log().All();
}

TEST_F(RankTest, TheListAndThePinnedRowEachShowOnceAfterBothMessages) {
    UIRank* board = Open<UIRank>(UIType::Rank);
    ASSERT_NE(board, nullptr);
    const std::string rows =
        "[" + Row("Ann", "1", "300", "a") + "," + Row("Bo", "2", "57", "b") + "]";
    Deliver(Rows401(rows));
    Deliver(Row402(Row("Me", "2", "57", "me")));
    // The list comes a second time to show that it replaces the rows: two must remain, not four.
    Deliver(Rows401(rows));
    app().Frame();
    ASSERT_EQ(Rows(*board).size(), 2u);
    EXPECT_EQ(Shows(*Rows(*board)[1]), "medal2 Bo 57 171");
    ASSERT_TRUE(board->playerRankItem);
    // The service's name for the own row, "Me", gives way to "You".
    EXPECT_EQ(Shows(*board->playerRankItem), "medal2 You 57 171");
    EXPECT_TRUE(board->playerRankItem->isLocalPlayer);
}

TEST_F(RankTest, APlayerKeepsTheAvatarFirstDrawnAndAnUnknownIndexIsFolded) {
    UIRank* board = Open<UIRank>(UIType::Rank);
    ASSERT_NE(board, nullptr);
    player().AddPlayerHeadImageIndex("old",
                                     13);  // an index beyond the pictures, from an older save
    const std::string rows =
        "[" + Row("New", "1", "1", "new") + "," + Row("Old", "2", "1", "old") + "]";
    Deliver(Rows401(rows));
    app().Frame();
    const int drawn = player().GetPlayerHeadImageIndex("new");
    // The index is used as a subscript below, so a negative one must stop the test here.
    ASSERT_GE(drawn, 0);
    const auto heads = Rows(*board)[0]->imageHeads;  // the rows are made again below
    ASSERT_EQ(heads.size(), 4u);
    EXPECT_EQ(Rows(*board)[0]->imageHead->sprite(), heads[static_cast<std::size_t>(drawn)]);
    // 13 % 4 = 1, so the second picture is shown.
    EXPECT_EQ(Rows(*board)[1]->imageHead->sprite(), heads[13 % 4]);
    for (int again = 0; again < 3; ++again) {
        Deliver(Rows401(rows));
        app().Frame();
        EXPECT_EQ(Rows(*board)[0]->imageHead->sprite(), heads[static_cast<std::size_t>(drawn)]);
    }
    // Folding affects only the picture that is drawn; the stored index stays as it was.
    EXPECT_EQ(player().GetPlayerHeadImageIndex("old"), 13);
}

TEST_F(RankTest, WithTheLeaderboardSwitchedOffConnectCannotBePressed) {
    // The tests rely on the leaderboard being off at the start, so one that needs the connect
    // button must clear this flag before it opens the panel.
    ASSERT_TRUE(player().disableRank);
    UIRank* board = Open<UIRank>(UIType::Rank);
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->btnConnect->interactable());
    EXPECT_TRUE(board->imageComingSoon->gameObject().activeSelf());
    EXPECT_FALSE(board->ImageLoading->gameObject().activeSelf());
    EXPECT_TRUE(Rows(*board).empty());
}

TEST_F(RankTest, ConnectWaitsForTheNativeLayerWithItsLoadingImage) {
    player().disableRank = false;
    UIRank* board = Open<UIRank>(UIType::Rank);
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->btnConnect->interactable());
    board->btnConnect->onClick().Invoke();
    // Half a second passes without an answer from the native layer, and the loading image must
    // still be there.
    app().RunFrames(30);
    EXPECT_FALSE(board->btnConnect->gameObject().activeSelf());
    EXPECT_TRUE(board->ImageLoading->gameObject().activeSelf());
    EXPECT_TRUE(Rows(*board).empty());
    EXPECT_TRUE(Shown(board->gameObject(), "Content/GoogleConnect"));
}

TEST_F(RankTest, RowsThatCameWhileClosedShowWhenConnectedAtTheNextOpening) {
    Deliver(Rows401("[" + Row("Ann", "1", "300", "a") + "]"));
    UIRank* board = Open<UIRank>(UIType::Rank);
    ASSERT_NE(board, nullptr);
    // The rows are already delivered, but they stay hidden while the player is not connected.
    // After isConnectedToGoogle is set, the next opening shows them without another message.
    EXPECT_TRUE(Rows(*board).empty());
    panels().HidePanel(UIType::Rank, true);
    app().Frame();
    player().isConnectedToGoogle = true;
    board = Open<UIRank>(UIType::Rank);
    ASSERT_NE(board, nullptr);
    app().Frame();
    ASSERT_EQ(Rows(*board).size(), 1u);
    EXPECT_EQ(Shows(*Rows(*board)[0]), "medal1 Ann 300 900");
}

// Before the service sends the player's own row, that row shows the record:
// the level reached (a new player stands at level 1) and the stars won.
TEST_F(RankTest, ThePinnedRowShowsTheRecordUntilTheServiceSendsTheOwnRow) {
    struct Record {
        const char* what;
        int progress;
        std::optional<std::vector<int>> stars;
        const char* shows;  // level, stars
    };
    // The stars are summed, so 3 + 1 + 2 = 6. With the last level won, progress stands one past
    // the number of levels, yet the row must show the last level, 300, and 300 * 3 = 900 stars. A
    // player without a star list shows 0.
    for (const Record& record : {
             Record{"a new player", 1, std::nullopt, "1 0"},
             Record{"some levels won", 4, std::vector<int>{3, 1, 2, 0, 0}, "4 6"},
             Record{"the last level won", player().totalLevelNum + 1,
                    std::vector<int>(static_cast<std::size_t>(player().totalLevelNum), 3),
                    "300 900"},
         }) {
        SCOPED_TRACE(record.what);
        player().SetLevelProgress(record.progress);
        player().SetLevelStarList(record.stars);
        UIRank* board = Open<UIRank>(UIType::Rank);
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(board->playerRankItem);
        const UIRankItem& own = *board->playerRankItem;
        EXPECT_EQ(own.textName->text() + " " + own.textLevel->text() + " " + own.textStar->text(),
                  std::string("You ") + record.shows);
        // The panel is closed so that the next case opens it again and draws from its own record.
        panels().HidePanel(UIType::Rank, true);
        app().Frame();
    }
}

TEST_F(RankTest, ThePinnedRowFollowsTheRecordThenKeepsTheServicesRow) {
    UIRank* board = Open<UIRank>(UIType::Rank);
    ASSERT_NE(board, nullptr);
    // The reference is kept over the updates below: the pinned row is changed in place, unlike the
    // rows of the list.
    const UIRankItem& own = *board->playerRankItem;
    EXPECT_EQ(own.textLevel->text(), "1");
    player().SetLevelProgress(2);  // announces the change
    app().Frame();
    EXPECT_EQ(own.textLevel->text(), "2");
    Deliver(Row402(Row("Me", "12", "57", "me")));
    // Progress 3 would show level 3 if the row still followed the record; 57 shows that the
    // service's row has taken over.
    player().SetLevelProgress(3);
    app().Frame();
    EXPECT_EQ(Shows(own), "#12 You 57 171");
}

TEST(RankNumbers, OnlyWholeNumbersReadAsNumbers) {
    // The whole text must be a number that fits an int, with an optional minus. A leading space, a
    // trailing letter, a fraction or an overflow gives 0, so a caller cannot tell unreadable text
    // from a real zero.
    for (const auto& [text, value] : {std::pair{"57", 57}, std::pair{"0", 0}, std::pair{"-4", -4},
                                      std::pair{"", 0}, std::pair{"12a", 0}, std::pair{" 5", 0},
                                      std::pair{"3.5", 0}, std::pair{"99999999999", 0}}) {
        EXPECT_EQ(UIRankItem::WholeNumber(text), value) << text;
    }
}

}  // namespace
}  // namespace crumble::test
