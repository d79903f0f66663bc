#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Result.h"

namespace crumble {

// What JsonReader throws; the file's Parse turns it into a Result naming the file.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads one value of an animation, skeleton or effect file and names the key
// path in every complaint ("states[2].clip.curves[0].keys[1].time: expected a
// number"). Content files are strict: a key nobody reads is an error too, since
// a misspelt key would otherwise be silently ignored.
class JsonReader {
public:
    JsonReader(const nlohmann::json& value, std::string path);

    // A whole file; a syntax error names the file, line and column.
    static Result<std::unique_ptr<nlohmann::json>> ParseFile(const std::filesystem::path& file);
    // The same for a file's text in hand; `name` stands for the file in messages.
    static Result<std::unique_ptr<nlohmann::json>> ParseText(std::string_view text,
                                                             std::string_view name);

    const nlohmann::json& value() const { return *value_; }
    const std::string& path() const { return path_; }
    bool Has(std::string_view key) const;

    // --- required and optional values of an object ---
    JsonReader Child(std::string_view key) const;
    std::optional<JsonReader> Optional(std::string_view key) const;
    double Number(std::string_view key) const;
    double Number(std::string_view key, double fallback) const;
    int Int(std::string_view key, int fallback) const;
    bool Bool(std::string_view key, bool fallback) const;
    std::string String(std::string_view key) const;
    std::string String(std::string_view key, std::string fallback) const;
    Color Colour(std::string_view key, Color fallback) const;
    // A number, or [min, max] with min <= max.
    std::pair<double, double> Range(std::string_view key, std::pair<double, double> fallback) const;

    // --- this value itself ---
    double AsNumber() const;
    std::string AsString() const;
    Color AsColour() const;
    // An array of min..max numbers.
    std::vector<float> AsNumbers(std::size_t min, std::size_t max) const;

    // Elements of an array in order; members of an object by key.
    std::vector<JsonReader> Elements() const;
    std::vector<std::pair<std::string, JsonReader>> Members() const;

    [[noreturn]] void Fail(std::string_view problem) const;
    // Every key of this object must be one of these.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;
    void ExpectObject() const;

private:
    std::string KeyPath(std::string_view key) const;

    const nlohmann::json* value_;
    std::string path_;
};

}  // namespace crumble
