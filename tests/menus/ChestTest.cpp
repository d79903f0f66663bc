/*
 * Checks the level chest and the star chest from the player's stored progress through to the
 * rewards they pay. A test usually writes progress, claimed tasks and stars into the shared player
 * data, then cuts a chest out of the scene's JSON and builds it under the canvas, then clicks it
 * and reads the panel that opens. The order matters, because a chest settles how it looks when it
 * is built, so data set afterwards may not show until another is made. Player data and open panels
 * are shared by the chests within a test, which is why loops reset the data, close panels and
 * destroy what they built. Two tests need no chest at all and call the reward panel's static
 * functions directly.
 */
#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "MetaPanelsFixture.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TextAsset.h"
#include "platform/input/Input.h"
#include "platform/sys/Random.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/menus/UIChest.h"
#include "ui/menus/UIGetProps.h"
#include "ui/menus/UIGiftboxTip.h"

namespace crumble::test {
namespace {

using Look = UIChest::Look;

// The map's two chests as the shipped scene has them, each made alone, as a
// visit to the map makes them.
class ChestTest : public MetaPanelsFixture {
protected:
    // One part of the map, as the shipped scene has it, made under the panel
    // canvas; `placeOnly` keeps only where it lies (its own behaviour would look
    // for the rest of the map).
    GameObject* MakeMapPart(std::string_view name, bool placeOnly = false) {
        // ADD_FAILURE records a failure without leaving the function, so every failing step here
        // also returns nullptr, and callers have to check the result before using it.
        const auto scene = Resources::Load<TextAsset>("Prefabs/UI/LevelSelectScene");
        if (!scene) ADD_FAILURE() << "the map did not load: " << log().All();
        if (!scene) return nullptr;
        const nlohmann::json map = nlohmann::json::parse(scene->text());
        const nlohmann::json* found = FindNode(map, name);
        if (found == nullptr) ADD_FAILURE() << "no " << name << " in the map";
        if (found == nullptr) return nullptr;
        // A copy, so that the cuts below leave the parsed tree alone; found points into that tree.
        nlohmann::json part = *found;
        if (placeOnly) {
            // Dropping the children and keeping just the RectTransform leaves an empty object with
            // the right position and size, which is enough for measuring.
            part.erase("children");
            nlohmann::json place = nlohmann::json::array();
            for (const nlohmann::json& component : part["components"]) {
                if (component.value("type", "") == "RectTransform") place.push_back(component);
            }
            part["components"] = place;
        }
        // The template parser takes text, so the edited node is written back out as JSON first.
        const auto prefab = ObjectTemplate::Parse(part.dump(), std::string(name));
        if (!prefab) ADD_FAILURE() << name << " is no template: " << prefab.error();
        if (!prefab) return nullptr;
        GameObject* object =
            (*prefab)->Instantiate(&GameObject::Find(UIManager::kCanvasName)->transform());
        // One frame runs before the object is handed back, so tests look at it after that frame
        // and not straight after its creation.
        app().Frame();
        if (object == nullptr) ADD_FAILURE() << name << " was not made: " << log().All();
        return object;
    }
    // Gives nullptr both when the part could not be made and when it was made without a UIChest on
    // it.
    UIChest* Visit(std::string_view name) {
        GameObject* object = MakeMapPart(name);
        return object == nullptr ? nullptr : object->GetComponent<UIChest>();
    }
    UIChest* LevelChest() { return Visit("ChestLevel"); }
    UIChest* StarChest() { return Visit("ChestStar"); }
    static std::string Label(const UIChest& chest) { return chest.textChestTarget->text(); }
    // Unclaims the level tasks, empties the star count and fixes the coins at 1000, a figure the
    // booster test counts from. Level progress is not touched, so callers set it themselves.
    static void NewChests() {
        player().gameData.playerLevelTaskDatas = GameData::NewLevelTasks();
        player().gameData.playerStarTaskData = {};
        player().SetCoinCount(1000);
    }
    static void SetStars(int stars) { player().gameData.playerStarTaskData.currentStar = stars; }
    // Marks the first count tasks as claimed without going through a chest, so no reward is given.
    // It only sets flags and never clears them, and the index is not checked, so count must not
    // exceed the number of tasks.
    static void ClaimLevelTasks(int count) {
        for (int i = 0; i < count; ++i)
            player().gameData.playerLevelTaskDatas[static_cast<std::size_t>(i)].claimed = true;
    }
    void CloseAll() {
        panels().HidePanel(UIType::GetProps, true);
        panels().HidePanel(UIType::GiftboxTip, true);
        app().Frame();
    }

private:
    // Depth-first search that tests a node before its children, so the first match in document
    // order wins. The result points into the tree passed in and is valid only while that tree
    // lives. A node without a name compares as an empty string.
    static const nlohmann::json* FindNode(const nlohmann::json& node, std::string_view name) {
        if (node.value("name", "") == name) return &node;
        const auto children = node.find("children");
        if (children == node.end()) return nullptr;
        for (const nlohmann::json& child : *children) {
            if (const nlohmann::json* found = FindNode(child, name)) return found;
        }
        return nullptr;
    }
};

TEST_F(ChestTest, TheChestsShowTheirProgressAtAVisit) {
    struct Case {
        int progress, claimedTasks, stars;
        Look level;
        std::string levelText;
        Look star;
        std::string starText;
        float fill;
    };
    // The level chest shows the target of the first unclaimed task: 20 with none claimed, 40 with
    // one, 300 with fourteen. Progress 45 with one claimed is therefore open, since 45 reaches 40,
    // while 39 falls one short. With fifteen claimed no task is left and the chest is finished.
    // The star chest needs 20 stars, so 19 and 20 test its edge.
    const Case cases[] = {
        {1, 0, 0, Look::Unfinished, "20", Look::Unfinished, "0/20", 0.0f},
        {45, 0, 25, Look::Open, "20", Look::Open, "25/20", 1.25f},
        {45, 1, 19, Look::Open, "40", Look::Unfinished, "19/20", 0.95f},
        {39, 1, 20, Look::Unfinished, "40", Look::Open, "20/20", 1.0f},
        {300, 15, 5, Look::Finished, "", Look::Unfinished, "5/20", 0.25f},
        {300, 14, 0, Look::Open, "300", Look::Unfinished, "0/20", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.progress) + "/" + std::to_string(c.claimedTasks) + "/" +
                     std::to_string(c.stars));
        NewChests();
        player().SetLevelProgress(c.progress);
        ClaimLevelTasks(c.claimedTasks);
        SetStars(c.stars);
        // Built only after the data is set, because the chests are expected to show the state
        // found at their visit.
        UIChest* level = LevelChest();
        UIChest* star = StarChest();
        ASSERT_TRUE(level && star && level->textChestTarget && star->imageStarProgress);
        EXPECT_EQ(level->look(), c.level);
        EXPECT_EQ(level->toBeClaimed, c.level == Look::Open);
        EXPECT_EQ(Shown(level->gameObject(), "Finished"), c.level == Look::Finished);
        EXPECT_EQ(Shown(level->gameObject(), "Complete"), c.level == Look::Open);
        // The finished case has no expected text, so its label is left unchecked.
        if (!c.levelText.empty()) {
            EXPECT_EQ(Label(*level), c.levelText);
        }
        EXPECT_EQ(star->look(), c.star);
        EXPECT_EQ(Label(*star), c.starText);
        // The fill stops at a full bar: 25 of 20 stars gives 1.25 in the table but 1.0 on the
        // image.
        EXPECT_FLOAT_EQ(star->imageStarProgress->fillAmount(), std::min(c.fill, 1.0f));
        GameObject::Destroy(&level->gameObject());
        GameObject::Destroy(&star->gameObject());
        app().Frame();
    }
    EXPECT_EQ(log().ErrorCount(), 0) << log().All();
    EXPECT_EQ(log().Warnings({}), 0) << log().All();
}

// Where a part of the interface lies on the screen, in pixels.
struct ScreenBox {
    float left, bottom, right, top;
    float width() const { return right - left; }
    float height() const { return top - bottom; }
    // Half a pixel of slack absorbs rounding from the conversion to screen space: with an outer
    // left edge of 10, a left edge of 9.6 still counts as inside and 9.4 does not.
    bool Inside(const ScreenBox& outer) const {
        constexpr float kSlack = 0.5f;
        return left >= outer.left - kSlack && right <= outer.right + kSlack &&
               bottom >= outer.bottom - kSlack && top <= outer.top + kSlack;
    }
    // The comparisons are strict, so boxes that merely share an edge, one ending at 100 and the
    // other starting there, do not overlap.
    bool Overlaps(const ScreenBox& other) const {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
};

// An empty path measures the root itself. A missing part records a failure and yields a box of
// zeros, so the test carries on. The part must sit below a Canvas, which is used unchecked for the
// conversion to pixels.
ScreenBox BoxOf(const GameObject& root, std::string_view path) {
    Transform* at = path.empty() ? &root.transform() : root.transform().Find(path);
    auto* rect = at == nullptr ? nullptr : at->gameObject().GetComponent<RectTransform>();
    if (rect == nullptr) {
        ADD_FAILURE() << "no " << path << " below " << root.name();
        return {};
    }
    const auto corners = rect->GetWorldCorners();
    const Canvas& canvas = *rect->gameObject().GetComponentInParent<Canvas>();
    // Corner 0 is taken as bottom left and corner 2 as top right; two opposite corners describe
    // the box fully as long as it is not rotated.
    const Vector2 low = canvas.WorldToScreenPoint(corners[0]);
    const Vector2 high = canvas.WorldToScreenPoint(corners[2]);
    return {low.x, low.y, high.x, high.y};
}

// The band under the top bar holds the back button, both chests and the level
// box side by side; each chest's count fits the label it sits on, whatever
// the count reads.
TEST_F(ChestTest, TheBandHoldsBothChestsWithTheirCountsApart) {
    struct Case {
        int progress, claimedTasks, stars;
        const char* levelLabel;  // the parts the chests' counts sit on
        const char* starLabel;
    };
    // The label paths follow from the state: an open chest has its count under Complete, an
    // unfinished one under UnComplete. Progress 299 with fourteen tasks claimed is one short of
    // 300, which puts a three-digit count on the unfinished label.
    const Case cases[] = {
        {1, 0, 0, "UnComplete/Label", "UnComplete/Track"},
        {45, 0, 19, "Complete/Label", "UnComplete/Track"},
        {300, 14, 25, "Complete/Label", "Complete/Label"},
        {299, 14, 5, "UnComplete/Label", "UnComplete/Track"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.progress) + "/" + std::to_string(c.stars));
        NewChests();
        player().SetLevelProgress(c.progress);
        ClaimLevelTasks(c.claimedTasks);
        SetStars(c.stars);
        GameObject* band = MakeMapPart("Top");
        GameObject* box = MakeMapPart("InputField", true);
        UIChest* level = LevelChest();
        UIChest* star = StarChest();
        ASSERT_TRUE(band && box && level && star);
        const ScreenBox room = BoxOf(*band, "");
        struct Chest {
            const UIChest* chest;
            std::string label;
        };
        // Holds what is already placed in the band. A chest is compared with these boxes and then
        // adds its own, so the star chest is also checked against the level chest, while a chest's
        // label and picture may overlap each other.
        std::vector<ScreenBox> parts = {BoxOf(*band, "ButtonReturn"), BoxOf(*box, "")};
        for (const Chest& each : {Chest{level, c.levelLabel}, Chest{star, c.starLabel}}) {
            const GameObject& chest = each.chest->gameObject();
            const std::string look = each.label.substr(0, each.label.find('/'));
            // The text hangs in a different place per state: "Complete/Label" leads to
            // "Complete/Label/Text", but "UnComplete/Track" leads to "UnComplete/Text", beside the
            // track and not below it.
            const std::string textPath = look == "Complete" ? each.label + "/Text" : look + "/Text";
            const ScreenBox label = BoxOf(chest, each.label);
            const ScreenBox picture = BoxOf(chest, look + "/Image");
            Text& count = Part<Text>(chest, textPath);
            // Pixels per layout unit, needed because preferred sizes are in the text's own units
            // and the label box is in pixels. If a text 100 units wide covers 50 pixels, the scale
            // is 0.5 and a preferred width of 60 becomes 30 pixels. The height uses the same
            // factor, so it relies on equal scaling both ways.
            const float scale = BoxOf(chest, textPath).width() / count.rectTransform().rect().width;
            SCOPED_TRACE(chest.name() + " reads '" + count.text() + "'");
            EXPECT_TRUE(Shown(chest, each.label));
            EXPECT_TRUE(label.Inside(room));
            EXPECT_TRUE(picture.Inside(room));
            EXPECT_LE(count.preferredWidth() * scale, label.width());
            EXPECT_LE(count.preferredHeight() * scale, label.height());
            for (const ScreenBox& other : parts) {
                EXPECT_FALSE(label.Overlaps(other));
                EXPECT_FALSE(picture.Overlaps(other));
            }
            parts.push_back(label);
            parts.push_back(picture);
        }
        for (GameObject* made : {band, box, &level->gameObject(), &star->gameObject()})
            GameObject::Destroy(made);
        app().Frame();
    }
}

TEST_F(ChestTest, ClaimingTheLevelChestMovesToTheNextTaskShownOnTheNextVisit) {
    // 45 passes the targets of the first two tasks, 20 and 40, so after the first claim the second
    // is already earned; that is what tells "not yet shown" apart from "not yet reached".
    player().SetLevelProgress(45);
    UIChest* chest = LevelChest();
    ASSERT_NE(chest, nullptr);
    ASSERT_EQ(chest->look(), Look::Open);
    chest->OnClick();
    auto* reward = Opened<UIGetProps>(UIType::GetProps);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->propType, UIGetProps::PropType::BlueChest);
    EXPECT_EQ(reward->amount, 1);
    EXPECT_TRUE(player().PlayerLevelTaskData()[0].claimed);
    EXPECT_EQ(chest->look(), Look::Unfinished);
    EXPECT_EQ(Label(*chest), "40");
    CloseAll();
    chest->OnClick();  // unfinished until the next visit: a tip, not a claim
    EXPECT_FALSE(player().PlayerLevelTaskData()[1].claimed);
    EXPECT_TRUE(IsOpen(UIType::GiftboxTip));
    CloseAll();
    // A newly made chest stands for the next visit and shows the 40 task as open, with progress
    // unchanged at 45.
    UIChest* again = LevelChest();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->look(), Look::Open);
    EXPECT_EQ(Label(*again), "40");
}

TEST_F(ChestTest, ClaimingTheStarChestSpendsTwentyStars) {
    SetStars(25);
    UIChest* chest = StarChest();
    ASSERT_NE(chest, nullptr);
    ASSERT_EQ(chest->look(), Look::Open);
    chest->OnClick();
    // Claiming takes 20 of the 25 stars and keeps the rest; the remaining 5 show at once as "5/20"
    // and a fill of 5 / 20 = 0.25, with no new visit needed.
    EXPECT_EQ(player().PlayerStarTaskData().currentStar, 5);
    EXPECT_EQ(Label(*chest), "5/20");
    EXPECT_FLOAT_EQ(chest->imageStarProgress->fillAmount(), 0.25f);
    auto* reward = Opened<UIGetProps>(UIType::GetProps);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->propType, UIGetProps::PropType::RedChest);
}

TEST_F(ChestTest, AClosedChestExplainsWhatOpensIt) {
    player().SetLevelProgress(45);
    // With two tasks claimed the next target is 60, which 45 does not reach, so a click explains
    // the chest and claims nothing.
    ClaimLevelTasks(2);
    struct Case {
        bool level;
        std::string title;
        std::string contentShown;
        std::string contentText;
    };
    const Case cases[] = {
        {true, "Zorv Chest", "Content/TextContentBlue", UIGiftboxTip::BlueText(60)},
        {false, "Star Chest", "Content/TextContentRed", UIGiftboxTip().textRed},
    };
    for (const Case& c : cases) {
        UIChest* chest = c.level ? LevelChest() : StarChest();
        ASSERT_NE(chest, nullptr);
        chest->OnClick();
        app().Frame();
        auto* tip = Opened<UIGiftboxTip>(UIType::GiftboxTip);
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->txtTitle->text(), c.title);
        EXPECT_TRUE(Shown(tip->gameObject(), c.contentShown));
        EXPECT_EQ(TextOf(tip->gameObject(), c.contentShown), c.contentText);
        EXPECT_EQ(tip->imgGiftbox->sprite(), c.level ? tip->spriteBlue : tip->spriteRed);
        EXPECT_FALSE(IsOpen(UIType::GetProps));
        // The tip is closed before the next case, so that what is found open there comes from that
        // case's own click.
        CloseAll();
    }
    // The table compares the panel with BlueText's own result, which would agree whatever the
    // wording, so the exact string is pinned here once.
    EXPECT_EQ(UIGiftboxTip::BlueText(60),
              "Reach <size=28><color=#FDFF56FF>Level 60</color></size> to open!");
}

TEST_F(ChestTest, WithEveryTaskClaimedTheLevelChestOffersNothing) {
    player().SetLevelProgress(300);
    ClaimLevelTasks(15);
    UIChest* chest = LevelChest();
    ASSERT_NE(chest, nullptr);
    chest->OnClick();
    app().Frame();
    EXPECT_FALSE(IsOpen(UIType::GiftboxTip));
    EXPECT_FALSE(IsOpen(UIType::GetProps));
}

// A second claim while the reward panel is still open would lose its reward: it waits.
TEST_F(ChestTest, AnOpenChestWaitsWhileARewardPanelIsOpen) {
    player().SetLevelProgress(45);
    // Exactly the star chest's price, so both chests are open and only the panel opened by the
    // first click can hold the second one back.
    SetStars(20);
    UIChest* level = LevelChest();
    UIChest* star = StarChest();
    ASSERT_TRUE(level && star);
    level->OnClick();
    star->OnClick();
    // The refused click costs nothing: the chest stays open and its 20 stars are unspent, so it
    // can still be claimed later.
    EXPECT_EQ(star->look(), Look::Open);
    EXPECT_EQ(player().PlayerStarTaskData().currentStar, 20);
}

// A quick click is a press and a release in one frame: the release opens the
// panel, and that frame's press must not open the chest as well.
TEST_F(ChestTest, ThePressThatOpensTheRewardPanelDoesNotOpenTheChest) {
    player().SetLevelProgress(45);
    UIChest* chest = LevelChest();
    ASSERT_NE(chest, nullptr);
    // The press goes in before the click opens the panel, so the panel's first frame runs with
    // that press present. It must be ignored there, and only a new press after the release may set
    // isClicked.
    Input::InjectPointerDown({10, 10});
    chest->OnClick();
    app().Frame();
    Input::InjectPointerUp({10, 10});
    app().Frame();
    auto* reward = Opened<UIGetProps>(UIType::GetProps);
    ASSERT_NE(reward, nullptr);
    EXPECT_FALSE(reward->isClicked);
    Input::InjectPointerDown({10, 10});
    app().Frame();
    EXPECT_TRUE(reward->isClicked);
}

TEST(ChestRewardTable, SeventyDrawsInAHundredChooseAmongTheCommonRewards) {
    using P = std::pair<int, int>;
    // The draws sit on both edges of the two bands: 0 and 69 give the first pair, 70 and 99 the
    // second, so a boundary moved by one would fail.
    for (const auto& [r, entries] : {std::pair{0, P{0, 3}}, std::pair{69, P{0, 3}},
                                     std::pair{70, P{3, 6}}, std::pair{99, P{3, 6}}}) {
        EXPECT_EQ(UIGetProps::EntriesFor(r), entries) << r;
    }
}

TEST_F(ChestTest, OpeningTheChestGivesOneBoosterAndOneCoin) {
    using K = UIGetProps::PropType;
    // Pairs a booster kind with a pointer to the member function that counts it, so the six counts
    // can be read in one loop.
    struct Stock {
        K kind;
        int (GameDataManager::*count)() const;
    };
    const Stock stocks[] = {{K::BeforeColRow, &GameDataManager::GameBeforeItemColRowBreaker},
                            {K::BeforeBomb, &GameDataManager::GameBeforeItemBombBreaker},
                            {K::BeforeSame, &GameDataManager::GameBeforeItemRainbow},
                            {K::Hammer, &GameDataManager::SingleBoosterCount},
                            {K::Bomb, &GameDataManager::BombBoosterCount},
                            {K::Same, &GameDataManager::SameBoosterCount}};
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        // Puts the first task back to unclaimed and the coins back to 1000; without it a pass
        // would start from the 1001 the previous one left.
        NewChests();
        player().SetLevelProgress(45);
        UIChest* chest = LevelChest();
        ASSERT_NE(chest, nullptr);
        chest->OnClick();
        app().Frame();
        auto* reward = Opened<UIGetProps>(UIType::GetProps);
        ASSERT_NE(reward, nullptr);
        EXPECT_FALSE(Shown(reward->gameObject(), "Content/Props"));
        std::vector<int> before;
        for (const Stock& s : stocks) before.push_back((player().*s.count)());
        // Seeded right before closing, so nothing drawn during the visit or the click can shift
        // the draw, and a failing seed can be repeated.
        Random::Global().Seed(seed);
        reward->OnClose();
        reward->OnClose();  // a second quick tap opens nothing more
        int gained = 0;
        for (std::size_t i = 0; i < std::size(stocks); ++i) {
            // Changes are summed over the six kinds because the seed decides which one is given;
            // the test asks only for a total of one, even after the second close.
            gained += (player().*stocks[i].count)() - before[i];
        }
        EXPECT_EQ(gained, 1);
        EXPECT_EQ(player().CoinCount(), 1000);
        RunSeconds(1.05);  // the reward flies up and the coin is paid as it grows
        EXPECT_EQ(player().CoinCount(), 1001);
        EXPECT_TRUE(Shown(reward->gameObject(), "Content/Props"));
        // By now the panel has closed itself, and the count is read again to show that the coin
        // was paid just once.
        RunSeconds(1.0);
        EXPECT_FALSE(IsOpen(UIType::GetProps));
        EXPECT_EQ(player().CoinCount(), 1001);
        GameObject::Destroy(&chest->gameObject());
        app().Frame();
    }
}

TEST_F(ChestTest, EachBoosterKindGrantsItsOwnStockAndOtherKindsNothing) {
    using K = UIGetProps::PropType;
    struct Case {
        K kind;
        std::array<int, 6> gained;  // line, bomb, colour piece, hammer, bomb tool, colour tool
    };
    // An amount of 2 shows that the requested number is granted and not a fixed one. An empty list
    // zero-fills the array, so the last four kinds must leave all six stocks as they were.
    const Case cases[] = {
        {K::BeforeColRow, {2, 0, 0, 0, 0, 0}},
        {K::BeforeBomb, {0, 2, 0, 0, 0, 0}},
        {K::BeforeSame, {0, 0, 2, 0, 0, 0}},
        {K::Hammer, {0, 0, 0, 2, 0, 0}},
        {K::Bomb, {0, 0, 0, 0, 2, 0}},
        {K::Same, {0, 0, 0, 0, 0, 2}},
        {K::Coin, {}},
        {K::Prop, {}},
        {K::BlueChest, {}},
        {K::None, {}},
    };
    // The order of these counts must match the columns of gained, since the two arrays are
    // compared index by index.
    const auto stocks = [] {
        const GameDataManager& p = player();
        return std::array<int, 6>{p.GameBeforeItemColRowBreaker(),
                                  p.GameBeforeItemBombBreaker(),
                                  p.GameBeforeItemRainbow(),
                                  p.SingleBoosterCount(),
                                  p.BombBoosterCount(),
                                  p.SameBoosterCount()};
    };
    for (const Case& c : cases) {
        const auto before = stocks();
        const int coins = player().CoinCount();
        UIGetProps::GrantBooster(c.kind, 2);
        const auto after = stocks();
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i] - before[i], c.gained[i]) << static_cast<int>(c.kind) << " " << i;
        }
        // Coins stay put for every kind in the table, Coin included, so this call pays none.
        EXPECT_EQ(player().CoinCount(), coins);
    }
}

}  // namespace
}  // namespace crumble::test
