#pragma once

#include <string>

namespace crumble::ConfigData {

// One product of the coin shop, as the product table describes it.
struct SKUConfigData {
    std::string id;            // "SKUID": the key of the table
    std::string name;          // "Name": the title a pack shows
    float usd = 0;             // "USD": the price in US dollars
    bool isPack = false;       // "IsPack": shown with its title and contents
    int coinAmount = 0;        // "CoinAmount"
    int hammerAmount = 0;      // "Hammer"
    int same = 0;              // "Same": colour tools
    int bomb = 0;              // "BeforeBomb": added to the in-level bomb stock
    int beforeRainbow = 0;     // "BeforeRainbow": pre-level colour pieces
    int infiniteLifeTime = 0;  // "InfiniteLifeTime": hours of unlimited lives; < 0 for good

    bool operator==(const SKUConfigData&) const = default;
};

}  // namespace crumble::ConfigData
