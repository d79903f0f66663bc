#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "services/ItemType.h"
#include "services/Util.h"

namespace crumble {
namespace {

TEST(UtilTest, IsNumericAcceptsASignDigitsOnePointDigits) {
    using namespace std::string_view_literals;
    struct Case {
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
        EXPECT_EQ(Util::IsNumeric(c.text), c.numeric) << '"' << c.text << '"';
    }
}

TEST(UtilTest, IsDigitIsTrueForTheTenAsciiDigitsOnly) {
    for (int code = -128; code < 128; ++code) {
        const char c = static_cast<char>(code);
        EXPECT_EQ(Util::IsDigit(c), code >= '0' && code <= '9') << code;
    }
    // The single characters that pass IsNumeric without being digits.
    for (const char c : {'+', '-', '.'}) {
        EXPECT_TRUE(Util::IsNumeric(std::string_view(&c, 1))) << c;
        EXPECT_FALSE(Util::IsDigit(c)) << c;
    }
}

TEST(UtilTest, IsNullOrEmptyForMissingEmptyAndFilledLists) {
    const std::vector<int>* missing = nullptr;
    const std::vector<int> none;
    const std::vector<int> one = {0};
    EXPECT_TRUE(Util::IsNullOrEmpty(missing));
    EXPECT_TRUE(Util::IsNullOrEmpty(&none));
    EXPECT_TRUE(Util::IsNullOrEmpty(none));
    EXPECT_FALSE(Util::IsNullOrEmpty(&one));
    EXPECT_FALSE(Util::IsNullOrEmpty(one));

    const std::vector<ItemType> kinds = {ItemType::None};
    EXPECT_FALSE(Util::IsNullOrEmpty(kinds));
    const auto points = std::make_unique<std::vector<Vector2>>();
    EXPECT_TRUE(Util::IsNullOrEmpty(points.get()));
    points->push_back({1, 2});
    EXPECT_FALSE(Util::IsNullOrEmpty(points.get()));
}

TEST(UtilTest, CentreOfWorldCorners) {
    struct Case {
        const char* what;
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
        EXPECT_FLOAT_EQ(centre.z, c.centre.z) << c.what;
    }
}

}  // namespace
}  // namespace crumble
