/*
 * Feeds product tables as text to StaticConfigManager::Parse and compares the rows, or the error
 * text, that come out. Parse finds columns by header name, fills a map keyed by product id and
 * returns a Status that is false with a message on bad input. The last test runs the same parser
 * over the table file in the resources folder, so a broken edit to that file fails here. Booster
 * prices are fixed values and are checked on their own.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/assets/Resources.h"
#include "services/Price.h"
#include "services/StaticConfigManager.h"

namespace crumble {
namespace {

using ConfigData::SKUConfigData;
using Table = StaticConfigManager::Table;

// The unknown "Extra" column is skipped. Empty booster cells read as 0, and the "Short" row, with
// 5 cells under 11 names, leaves its remaining fields at their defaults.
TEST(ProductTable, ReadsRowsByHeaderNameInAnyOrder) {
    const std::string text =
        "Name,SKUID,Extra,USD,CoinAmount,IsPack,Hammer,Same,BeforeBomb,BeforeRainbow,"
        "InfiniteLifeTime\r\n"
        "Starter,pack.0099,x,0.99,500,1,2,1,3,1,24\r\n"
        "Coins,coins.0499,,4.99,2500,0,,,,,\r\n"
        "Short,coins.short,,1.5,10\r\n";
    Table table;
    ASSERT_TRUE(StaticConfigManager::Parse(text, table));
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table.at("pack.0099"),
              (SKUConfigData{"pack.0099", "Starter", 0.99f, true, 500, 2, 1, 3, 1, 24}));
    EXPECT_EQ(table.at("coins.0499"),
              (SKUConfigData{"coins.0499", "Coins", 4.99f, false, 2500, 0, 0, 0, 0, 0}));
    EXPECT_EQ(table.at("coins.short").coinAmount, 10);
    EXPECT_EQ(table.at("coins.short").infiniteLifeTime, 0);
}

// Spaces before the first header name, carriage returns and an empty last line all drop out: both
// texts give a single row, c1.
TEST(ProductTable, TrailingLineEndsAndCarriageReturnsChangeNothing) {
    Table a, b;
    ASSERT_TRUE(StaticConfigManager::Parse("SKUID,USD,CoinAmount\nc1,0.99,100", a));
    ASSERT_TRUE(StaticConfigManager::Parse("  SKUID,USD,CoinAmount\r\nc1,0.99,100\r\n\r\n", b));
    EXPECT_EQ(a, b);
}

// The cell is compared as it stands, without trimming, so " 0" with its leading space counts as
// true.
TEST(ProductTable, IsPackIsFalseOnlyForZeroOrEmpty) {
    const std::pair<std::string, bool> cases[] = {
        {"0", false}, {"", false}, {"1", true}, {"yes", true}, {" 0", true}};
    for (const auto& [cell, expected] : cases) {
        Table table;
        ASSERT_TRUE(
            StaticConfigManager::Parse("SKUID,USD,CoinAmount,IsPack\nid,1,1," + cell, table));
        EXPECT_EQ(table.at("id").isPack, expected) << "'" << cell << "'";
    }
}

TEST(ProductTable, PricesReadWithAPointWhateverTheLocale) {
    // If the locale is not installed, setlocale changes nothing and the test still passes. Where
    // it is, a locale-aware parser would stop at the point and read 19.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // a comma locale, where one is installed
    Table table;
    ASSERT_TRUE(StaticConfigManager::Parse("SKUID,USD,CoinAmount\nid,19.99,1", table));
    // The locale belongs to the whole process, so it is put back before later tests run.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_FLOAT_EQ(table.at("id").usd, 19.99f);
}

TEST(ProductTable, MalformedTablesAreErrorsThatSayWhere) {
    const std::pair<std::string, std::string> cases[] = {
        {"SKUID,USD,CoinAmount\nid,1,1,extra", "line 2: 4 cells under 3 column names"},
        {"SKUID,USD,CoinAmount\nid,,1", "line 2, column \"USD\": '' is not a number"},
        {"SKUID,USD,CoinAmount\nid,1,", "line 2, column \"CoinAmount\": '' is not a number"},
        {"SKUID,USD,CoinAmount\nid,1,lots",
         "line 2, column \"CoinAmount\": 'lots' is not a number"},
        {"SKUID,USD,CoinAmount,Hammer\nid,1,1,two",
         "line 2, column \"Hammer\": 'two' is not a number"},
        {"SKUID,USD,CoinAmount\n,1,1", "line 2: the row has no SKUID"},
        {"SKUID,USD,CoinAmount\nid,1,1\nid,2,2", "line 3: product 'id' is listed twice"},
    };
    for (const auto& [text, error] : cases) {
        Table table;
        const Status status = StaticConfigManager::Parse(text, table);
        EXPECT_FALSE(status);
        EXPECT_EQ(status.error(), error);
    }
}

// SingleDestroy alone costs 400 here; None is priced at 500 like the others.
TEST(ProductTable, MagicPrices) {
    EXPECT_EQ(Price::GetMagicPrice(BoosterType::SingleDestroy), 400);
    EXPECT_EQ(Price::GetMagicPrice(BoosterType::BombDestroy), 500);
    EXPECT_EQ(Price::GetMagicPrice(BoosterType::SameDestroy), 500);
    EXPECT_EQ(Price::GetMagicPrice(BoosterType::None), 500);
}

}  // namespace
}  // namespace crumble

namespace crumble {
namespace {

// The table the game ships holds every product id the bridge knows.
TEST(ProductTable, TheShippedTableReadsAndListsEveryProduct) {
    const auto file = Resources::DefaultFolder() / "Config" / "SKUTable.txt";
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    StaticConfigManager::Table table;
    ASSERT_TRUE(StaticConfigManager::Parse(text, table));
    for (const char* id :
         {"r4_mlex8830264.coins.0099", "r4_mlex8830264.coins.0499", "r4_mlex8830264.coins.0999",
          "r4_mlex8830264.coins.1999", "r4_mlex8830264.coins.4999", "r4_mlex8830264.coins.9999",
          "r4_mlex8830264.starterpack.0099", "r4_mlex8830264.salespack1.0499",
          "r4_mlex8830264.salespack2.1999", "r4_mlex8830264.salespack3.4999"}) {
        ASSERT_TRUE(table.contains(id)) << id;
        EXPECT_GT(table.at(id).usd, 0) << id;
        EXPECT_GT(table.at(id).coinAmount, 0) << id;
    }
}

}  // namespace
}  // namespace crumble
