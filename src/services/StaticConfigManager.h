#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "services/SKUConfigData.h"

namespace crumble {

// The product table: comma-separated text whose columns are found by their
// header names, read once on first use into a map from product id to product.
class StaticConfigManager {
public:
    using Table = std::map<std::string, ConfigData::SKUConfigData>;

    static StaticConfigManager& Instance();

    std::optional<ConfigData::SKUConfigData> GetSKUConfigData(std::string_view key) const;
    // Reads the table again into the same map; an id already there is an error.
    void Init();

    // The reader itself: a malformed table is an error naming the line and column.
    static Status Parse(std::string_view text, Table& into);

    const Table& table() const { return SKUDatas_; }

private:
    StaticConfigManager();
    Table SKUDatas_;
};

}  // namespace crumble
