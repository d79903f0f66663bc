#pragma once

#include <cstdint>

namespace crumble::Tessaroon {

// The kind of product a shop item stands for. Shop items carry one; nothing
// reads it, since a product's contents come from the product table by id.
enum class SKUType : std::int32_t {
    Coin0099 = 0,
    Coin0499 = 1,
    Coin0999 = 2,
    Coin1999 = 3,
    Coin4999 = 4,
    Coin9999 = 5,
    Pack0099 = 6,
    Pack0499 = 7,
    Pack1999 = 8,
    Pack4999 = 9,
    Ads = 10,
};

// A class of its own for product ids, with nothing in it.
class SKUID {};

}  // namespace crumble::Tessaroon
