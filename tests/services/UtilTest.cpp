/*
 * Exercises the static helpers of Util, from number parsing and list checks to layers, random
 * picks and UI positions. The text, list, corner and map helpers are called on plain data, while
 * the tests that touch game objects, layout or the global random generator first make a local App.
 * Where a helper is expected to complain, a LogCapture made before the App counts the errors.
 * Randomness is tested in two ways: by many draws checked against the allowed range, and by
 * seeding the generator twice and comparing the results.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/sys/Random.h"
#include "platform/ui/RectTransform.h"
#include "services/ItemType.h"
#include "services/Util.h"
#include "support/LogCapture.h"

namespace crumble {
namespace {

// The accepted form is an optional sign, digits, an optional point and digits, with nothing left
// over. "+12.50" splits into "+", "12", "." and "50"; in "1.2.3" the second point is left over, so
// it fails.
TEST(UtilTest, IsNumericAcceptsASignDigitsOnePointDigits) {
    using namespace std::string_view_literals;
    struct Case {
        // A string_view carries its own length, which the row with an embedded zero byte needs: as
        // a plain C string it would end after "1" and pass.
        std::string_view text;
        bool numeric;
    };
    const Case cases[] = {
        {"12.5", true},
        {"-3", true},
        {"+7", true},
        {"0", true},
        {"007", true},
        {".5", true},
        {"5.", true},
        {"-.5", true},
        {"+12.50", true},
        // Every part is optional, so these pass too.
        {"", true},
        {"+", true},
        {"-", true},
        {".", true},
        {"+.", true},
        {"1e5", false},
        {"1.2.3", false},
        {"..", false},
        {"++1", false},
        {"+-1", false},
        {"1-", false},
        {"1+2", false},
        {"1,5", false},
        {"0x1F", false},
        {"abc", false},
        {"12a", false},
        {"a12", false},
        // Spaces anywhere, and a line break at the end, are not part of a number.
        {" 1", false},
        {"1 ", false},
        {"1 2", false},
        {" ", false},
        {"1\n", false},
        {"\t1", false},
        {"1\0"sv, false},
        // Digits of other scripts are not ASCII digits ("٣", "３").
        {"\xd9\xa3", false},
        {"\xef\xbc\x93", false},
    };
    for (const Case& c : cases) {
        // The quotes in the message make an empty text or a stray space visible when a row fails.
        EXPECT_EQ(Util::IsNumeric(c.text), c.numeric) << '"' << c.text << '"';
    }
}

TEST(UtilTest, IsDigitIsTrueForTheTenAsciiDigitsOnly) {
    // The counter is an int because a signed char could never reach 128 and the loop would not
    // end. Negative codes cover the bytes above 127, which must not be taken for digits.
    for (int code = -128; code < 128; ++code) {
        const char c = static_cast<char>(code);
        EXPECT_EQ(Util::IsDigit(c), code >= '0' && code <= '9') << code;
    }
    // The single characters that pass IsNumeric without being digits.
    for (const char c : {'+', '-', '.'}) {
        // The view is given a length of 1 because a lone char has no terminator after it.
        EXPECT_TRUE(Util::IsNumeric(std::string_view(&c, 1))) << c;
        EXPECT_FALSE(Util::IsDigit(c)) << c;
    }
}

TEST(UtilTest, IsNullOrEmptyForMissingEmptyAndFilledLists) {
    // The helper takes a list by pointer or by reference; a null pointer counts as empty and is
    // not an error.
    const std::vector<int>* missing = nullptr;
    const std::vector<int> none;
    // The single element is 0, so the answer has to come from the number of elements and not from
    // their values.
    const std::vector<int> one = {0};
    EXPECT_TRUE(Util::IsNullOrEmpty(missing));
    EXPECT_TRUE(Util::IsNullOrEmpty(&none));
    EXPECT_TRUE(Util::IsNullOrEmpty(none));
    EXPECT_FALSE(Util::IsNullOrEmpty(&one));
    EXPECT_FALSE(Util::IsNullOrEmpty(one));

    // The same rule for an enum: a list holding just None is still a filled list.
    const std::vector<ItemType> kinds = {ItemType::None};
    EXPECT_FALSE(Util::IsNullOrEmpty(kinds));
    const auto points = std::make_unique<std::vector<Vector2>>();
    EXPECT_TRUE(Util::IsNullOrEmpty(points.get()));
    // The pointer stays the same while the list behind it grows, so the answer flips from true to
    // false with this one element.
    points->push_back({1, 2});
    EXPECT_FALSE(Util::IsNullOrEmpty(points.get()));
}

TEST(UtilTest, CentreOfWorldCorners) {
    struct Case {
        const char* what;
        // The centre lies halfway between opposite corners: for the first row (1, 2) and (5, 6)
        // give (3, 4). The turned row starts at another corner of its rectangle, and (4, 0) with
        // (0, 2) still gives (2, 1).
        std::array<Vector3, 4> corners;  // bottom-left, top-left, top-right, bottom-right
        Vector3 centre;
    };
    const Case cases[] = {
        {"axis-aligned", {{{1, 2}, {1, 6}, {5, 6}, {5, 2}}}, {3, 4}},
        {"around the origin", {{{-2, -1}, {-2, 1}, {2, 1}, {2, -1}}}, {0, 0}},
        {"turned a quarter", {{{4, 0}, {0, 0}, {0, 2}, {4, 2}}}, {2, 1}},
        {"with depth", {{{0, 0, 5}, {0, 2, 5}, {2, 2, 5}, {2, 0, 5}}}, {1, 1, 5}},
    };
    for (const Case& c : cases) {
        const Vector3 centre = Util::GetCenterByWorldCorners(c.corners);
        EXPECT_FLOAT_EQ(centre.x, c.centre.x) << c.what;
        EXPECT_FLOAT_EQ(centre.y, c.centre.y) << c.what;
        // Depth is averaged like the other two axes, so four corners at z 5 have their centre at z
        // 5 and not at 0.
        EXPECT_FLOAT_EQ(centre.z, c.centre.z) << c.what;
    }
}

TEST(UtilTest, SetLayerRecursivelyReachesEveryObjectOfTheTree) {
    App app;
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", &root->transform());
    GameObject* grandchild = GameObject::Create("Grandchild", &child->transform());
    GameObject* second = GameObject::Create("Second", &root->transform());
    second->SetActive(false);  // inactive ones too
    GameObject* outside = GameObject::Create("Outside");
    // 31 is the highest layer accepted, and it comes last because the checks after the loop expect
    // the tree to have been left on it.
    for (const int layer : {Layers::FX, Layers::UI2, Layers::Default, 31}) {
        Util::SetLayerRecursively(*root, layer);
        for (const GameObject* o : {root, child, grandchild, second}) {
            EXPECT_EQ(o->layer(), layer) << o->name();
        }
        // An object with no parent in the tree keeps its layer, so the walk goes down from the
        // given root and does not touch the whole scene.
        EXPECT_EQ(outside->layer(), Layers::Default);
    }
    // Starting at the child changes that branch alone: the grandchild follows, while the root
    // above it and the second child beside it stay on 31.
    Util::SetLayerRecursively(*child, Layers::UI);
    EXPECT_EQ(root->layer(), 31);
    EXPECT_EQ(grandchild->layer(), Layers::UI);
    EXPECT_EQ(second->layer(), 31);
}

TEST(UtilTest, SetLayerRecursivelyRefusesWhatIsNoLayer) {
    test::LogCapture log;
    App app;
    GameObject* root = GameObject::Create("Root");
    GameObject::Create("Child", &root->transform());
    // Valid layers run from 0 to 31, so -1 and 32 are the nearest values outside on either side.
    for (const int layer : {-1, 32, 1000}) Util::SetLayerRecursively(*root, layer);
    EXPECT_EQ(root->layer(), Layers::Default);
    // Three calls give three errors although the tree has two objects: a refusal is logged once a
    // call, with the name of the root.
    EXPECT_EQ(log.Errors({"SetLayerRecursively", "Root"}), 3);
}

TEST(UtilTest, ContainInAllValuesLooksForTheVeryCellInAnyList) {
    struct Cell {
        int row = 0;
    };
    // Each cell has row 0, so a comparison by value would find the target in the "equal but other
    // cell" row; the search has to compare addresses.
    Cell a, b, c, target, twin;  // twin equals target in value, not in identity
    using Map = std::map<Cell*, std::vector<Cell*>>;
    struct Case {
        const char* what;
        Map map;
        bool found;
    };
    const Case cases[] = {
        {"an empty map", {}, false},
        {"only the last list holds it", {{&a, {&b}}, {&b, {&c, &a}}, {&c, {&b, &target}}}, true},
        {"the first list holds it", {{&a, {&target}}, {&b, {}}}, true},
        {"as a key only", {{&target, {&a}}}, false},
        {"an equal but other cell", {{&a, {&twin}}}, false},
        {"empty lists", {{&a, {}}, {&b, {}}}, false},
    };
    for (const Case& k : cases) {
        // Only the lists are searched: a target that appears as a key, with another cell in its
        // list, is not found.
        EXPECT_EQ(Util::ContainInAllValues(k.map, &target), k.found) << k.what;
    }
}

TEST(UtilTest, GetRandomIntIsHalfOpenAndReplaysWithTheSeed) {
    App app;
    struct Case {
        int min, max;
    };
    const Case cases[] = {{0, 1}, {0, 6}, {-3, 3}, {10, 12}};
    for (const Case& c : cases) {
        std::set<int> seen;
        // With even draws, 400 tries make it practically impossible to miss a value even in the
        // widest range here, which has six.
        for (int i = 0; i < 400; ++i) {
            const int value = Util::GetRandomInt(c.min, c.max);
            EXPECT_GE(value, c.min);
            EXPECT_LT(value, c.max);
            seen.insert(value);
        }
        // The upper bound is left out, so the number of different values is max - min: from -3 to
        // 3 that is six, -3 through 2.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.max - c.min)) << c.min << ".." << c.max;
    }
    // An empty or reversed range has nothing to draw from and gives back its lower bound.
    EXPECT_EQ(Util::GetRandomInt(5, 5), 5);
    EXPECT_EQ(Util::GetRandomInt(5, 2), 5);

    std::vector<int> first, again;
    // The same seed must give the same twenty draws, which holds as long as GetRandomInt draws
    // from this global generator.
    Random::Global().Seed(77);
    for (int i = 0; i < 20; ++i) first.push_back(Util::GetRandomInt(0, 100));
    Random::Global().Seed(77);
    for (int i = 0; i < 20; ++i) again.push_back(Util::GetRandomInt(0, 100));
    EXPECT_EQ(first, again);
}

TEST(UtilTest, CreateRandomListPicksDistinctPlaces) {
    App app;
    const std::vector<int> list = {10, 11, 12, 13, 14, 15};
    struct Case {
        int count;
        std::size_t size;
    };
    // Zero and negative counts both give an empty list, and 6 is the full length of the source.
    const Case cases[] = {{0, 0}, {-2, 0}, {1, 1}, {3, 3}, {6, 6}};
    for (const Case& c : cases) {
        for (int round = 0; round < 50; ++round) {
            const std::vector<int> picked = Util::CreateRandomList(list, c.count);
            ASSERT_EQ(picked.size(), c.size) << c.count;
            // The source values all differ, so a value seen twice would mean that one place was
            // picked twice; the set would then be smaller than the list.
            const std::set<int> distinct(picked.begin(), picked.end());
            EXPECT_EQ(distinct.size(), picked.size()) << c.count;
            for (const int v : picked) EXPECT_TRUE(v >= 10 && v <= 15) << v;
        }
    }
    // A list shorter than asked for comes back whole, in its own order.
    EXPECT_EQ(Util::CreateRandomList(list, 7), list);
    // Repeated elements still end: places are drawn, not values.
    const std::vector<int> repeated = {4, 4, 4};
    EXPECT_EQ(Util::CreateRandomList(repeated, 3), repeated);
}

TEST(UtilTest, CreateRandomListReplaysWithTheSeed) {
    App app;
    const std::vector<std::string> list = {"a", "b", "c", "d", "e", "f", "g", "h"};
    Random::Global().Seed(5);
    const auto first = Util::CreateRandomList(list, 4);
    // Seeding again with the same number puts the generator back to where it was, so an equal list
    // and count must give the same picks in the same order.
    Random::Global().Seed(5);
    EXPECT_EQ(Util::CreateRandomList(list, 4), first);
}

TEST(UtilTest, GetUIItemPositionIsTheCentreOfTheWorldCorners) {
    test::LogCapture log;
    App app;
    RectTransform* parent = RectTransform::Create("Panel");
    parent->SetSizeDelta({200, 100});
    parent->SetPosition({50, 60, 0});
    struct Case {
        const char* what;
        Vector2 pivot;
        Vector2 anchored;
        Vector2 size;
    };
    // The pivot decides where the rectangle lies around its position, so a helper that simply
    // returned the position would fail in the rows with a corner pivot.
    const Case cases[] = {
        {"centred pivot", {0.5f, 0.5f}, {10, 20}, {40, 30}},
        {"bottom-left pivot", {0, 0}, {-30, 5}, {20, 60}},
        {"top-right pivot", {1, 1}, {0, 0}, {80, 10}},
    };
    for (const Case& c : cases) {
        RectTransform* item = RectTransform::Create(c.what, parent);
        item->SetPivot(c.pivot);
        item->SetAnchoredPosition(c.anchored);
        item->SetSizeDelta(c.size);
        const std::array<Vector3, 4> corners = item->GetWorldCorners();
        // Corners 0 and 2 are opposite, bottom-left and top-right, so half their sum is the centre
        // whatever the pivot.
        const Vector3 expected = (corners[0] + corners[2]) / 2;
        // Both overloads, by RectTransform and by GameObject, must agree.
        for (const Vector3 centre :
             {Util::GetUIItemPosition(*item), Util::GetUIItemPosition(item->gameObject())}) {
            EXPECT_NEAR(centre.x, expected.x, 1e-4) << c.what;
            EXPECT_NEAR(centre.y, expected.y, 1e-4) << c.what;
        }
    }
    // Checked before the next part, which logs an error on purpose.
    EXPECT_EQ(log.ErrorCount(), 0);

    // An object made without a RectTransform has no corners: the helper logs one error and falls
    // back to the transform's position.
    GameObject* plain = GameObject::Create("Piece");
    plain->transform().SetPosition({3, 4, 0});
    EXPECT_EQ(Util::GetUIItemPosition(*plain), (Vector3{3, 4, 0}));
    EXPECT_EQ(log.Errors({"GetUIItemPosition", "Piece"}), 1);
}

}  // namespace
}  // namespace crumble
