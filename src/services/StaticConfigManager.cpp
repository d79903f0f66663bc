/*
 * Loads the coin shop's product table from comma-separated text and answers lookups by product id.
 * The first use of Instance constructs the manager, whose constructor runs Init; that loads the
 * asset and passes it to Parse. Parse matches each cell to a product field through the header
 * names and the Columns table, so column order is free. Rows go into a working copy that replaces
 * SKUDatas_ only when the entire text has been read without error.
 */
#include "services/StaticConfigManager.h"

#include <charconv>
#include <functional>
#include <vector>

#include "platform/assets/Resources.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/Log.h"
#include "services/Configure.h"

namespace crumble {
namespace {

using ConfigData::SKUConfigData;

// Keeps empty parts, so "a,,b" gives three and an empty text gives one empty part; the result is
// never empty. The parts are views and must not outlive the text. Quotes have no special meaning,
// so a cell cannot contain a comma.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

std::string_view TrimSpace(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\n\v\f\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\n\v\f\r");
    return s.substr(first, last - first + 1);
}

// Numbers read the same on every machine: a point is the decimal separator,
// whatever the locale says. Spaces around a number are allowed.
template <class T>
bool ParseNumber(std::string_view cell, T& out) {
    std::string_view s = TrimSpace(cell);
    // from_chars does not accept a leading plus, so it is taken off first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole cell must be used up: "12x" is refused, and so is "1.5" in an int column, where
    // reading stops at the point.
    return ec == std::errc() && ptr == s.data() + s.size();
}

using CellReader = std::function<bool(SKUConfigData&, std::string_view)>;

// Only a truly empty cell means 0; a cell holding just a space goes to ParseNumber and fails. USD
// and CoinAmount do not come through here, so an empty cell in those columns is an error.
bool ReadOptionalInt(int& field, std::string_view cell) {
    if (cell.empty()) {
        field = 0;
        return true;
    }
    return ParseNumber(cell, field);
}

// What each header name fills, and how its cell reads.
const std::map<std::string_view, CellReader>& Columns() {
    // Built once, on first use. The keys are views of string literals, which last for the whole
    // run.
    static const std::map<std::string_view, CellReader> columns = {
        {"SKUID",
         [](SKUConfigData& d, std::string_view c) {
             // Assigning to a string copies the characters, which is needed because the view
             // points into text that is gone once Parse returns.
             d.id = c;
             return true;
         }},
        {"Name",
         [](SKUConfigData& d, std::string_view c) {
             d.name = c;
             return true;
         }},
        {"USD", [](SKUConfigData& d, std::string_view c) { return ParseNumber(c, d.usd); }},
        {"IsPack",
         [](SKUConfigData& d, std::string_view c) {
             // Anything but an empty cell or exactly "0" counts as true, including "false" and a 0
             // with a space beside it.
             d.isPack = !(c.empty() || c == "0");
             return true;
         }},
        {"CoinAmount",
         [](SKUConfigData& d, std::string_view c) { return ParseNumber(c, d.coinAmount); }},
        {"Hammer",
         [](SKUConfigData& d, std::string_view c) { return ReadOptionalInt(d.hammerAmount, c); }},
        {"Same", [](SKUConfigData& d, std::string_view c) { return ReadOptionalInt(d.same, c); }},
        {"BeforeBomb",
         [](SKUConfigData& d, std::string_view c) { return ReadOptionalInt(d.bomb, c); }},
        {"BeforeRainbow",
         [](SKUConfigData& d, std::string_view c) { return ReadOptionalInt(d.beforeRainbow, c); }},
        {"InfiniteLifeTime",
         [](SKUConfigData& d, std::string_view c) {
             return ReadOptionalInt(d.infiniteLifeTime, c);
         }},
    };
    return columns;
}

}  // namespace

// Stops at the first bad row and leaves the earlier ones in the table, so the caller must pass one
// it can throw away.
Status StaticConfigManager::Parse(std::string_view text, Table& into) {
    std::string cleaned;
    // Trimming the ends removes the final line break, which would otherwise yield an empty last
    // row without an id. Dropping carriage returns lets files with either kind of line ending read
    // the same.
    for (const char ch : TrimSpace(text)) {
        if (ch != '\r') cleaned.push_back(ch);
    }
    const std::vector<std::string_view> lines = Split(cleaned, '\n');
    // Header names are not trimmed one by one, so a name with a space beside it matches no column
    // and its cells are ignored.
    const std::vector<std::string_view> header = Split(lines[0], ',');

    for (std::size_t row = 1; row < lines.size(); ++row) {
        const std::string where = "line " + std::to_string(row + 1);
        const std::vector<std::string_view> cells = Split(lines[row], ',');
        // Too many cells would index past the header. Too few are accepted, and the fields left
        // over keep their defaults.
        if (cells.size() > header.size()) {
            return Status::Failure(where + ": " + std::to_string(cells.size()) + " cells under " +
                                   std::to_string(header.size()) + " column names");
        }
        SKUConfigData product;
        for (std::size_t column = 0; column < cells.size(); ++column) {
            const auto reader = Columns().find(header[column]);
            if (reader == Columns().end()) continue;
            if (!reader->second(product, cells[column])) {
                return Status::Failure(where + ", column \"" + std::string(header[column]) +
                                       "\": '" + std::string(cells[column]) + "' is not a number");
            }
        }
        // A blank line between products also ends here, since it splits into one empty cell.
        if (product.id.empty()) return Status::Failure(where + ": the row has no SKUID");
        // The check covers products that were in the table before this call as well as earlier
        // rows.
        if (into.contains(product.id)) {
            return Status::Failure(where + ": product '" + product.id + "' is listed twice");
        }
        into.emplace(product.id, std::move(product));
    }
    return {};
}

StaticConfigManager::StaticConfigManager() {
    Init();
}

// The local static is constructed on the first call, so that call also pays for loading the table.
StaticConfigManager& StaticConfigManager::Instance() {
    static StaticConfigManager instance;
    return instance;
}

void StaticConfigManager::Init() {
    const std::string path = Configure::StaticConfigPath::SKU;
    const auto text = Resources::Load<TextAsset>(path);
    if (!text) return;  // the loader has said what is missing
    // Parsing into a copy means a bad row leaves the products already held untouched.
    Table read = SKUDatas_;
    if (const Status status = Parse(text->text(), read); !status) {
        Log::Error("product table \"", path, "\": ", status.error());
        return;
    }
    SKUDatas_ = std::move(read);
}

// Returns a copy of the product, so callers cannot alter the table; an unknown id gives nullopt
// rather than an empty product.
std::optional<ConfigData::SKUConfigData> StaticConfigManager::GetSKUConfigData(
    std::string_view key) const {
    const auto found = SKUDatas_.find(std::string(key));
    if (found == SKUDatas_.end()) return std::nullopt;
    return found->second;
}

}  // namespace crumble
