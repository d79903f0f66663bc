#pragma once

#include <string>

namespace crumble {

// A product as the store names it in a purchase notification; the name is the
// product id of the product table.
struct StoreProduct {
    std::string name;
};

}  // namespace crumble
