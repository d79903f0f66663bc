/*
 * Pairs a JSON value with its key path and walks down the tree by handing out new readers with
 * longer paths. The typed getters go through Child when a key is required and through Optional
 * when there is a fallback, then convert the value. Whatever does not fit ends in Fail, which
 * throws a DataError carrying the path. ParseFile and ParseText come before all this and report
 * through a Result instead.
 */
#include "platform/anim/JsonReader.h"

#include <nlohmann/json.hpp>

#include "platform/assets/FileBytes.h"
#include "platform/assets/JsonValues.h"

namespace crumble {

using nlohmann::json;

// Keeps a pointer and copies nothing, so the JSON must outlive the reader and every reader derived
// from it.
JsonReader::JsonReader(const json& value, std::string path)
    : value_(&value), path_(std::move(path)) {}

// The document sits behind a unique_ptr, so its address stays the same when the Result is moved
// and readers may point into it.
Result<std::unique_ptr<json>> JsonReader::ParseFile(const std::filesystem::path& file) {
    using R = Result<std::unique_ptr<json>>;
    const Result<std::string> bytes = ReadFileBytes(file);
    if (!bytes) return R::Failure(bytes.error());
    return ParseText(bytes.value(), file.string());
}

// A number beyond a double's range ("1e309") is refused by the parser with an
// out-of-range error rather than a syntax error: both mean a broken file.
Result<std::unique_ptr<json>> JsonReader::ParseText(std::string_view text, std::string_view name) {
    using R = Result<std::unique_ptr<json>>;
    try {
        // An empty text is a parse error too, not an empty document.
        return std::make_unique<json>(json::parse(text));
    } catch (const json::exception& error) {
        return R::Failure(std::string(name) + ": not valid JSON: " + error.what());
    }
}

// "clip" under "states[2]" becomes "states[2].clip"; at the root, where the path is empty, the key
// stands alone without a leading dot.
std::string JsonReader::KeyPath(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

// Always throws, so callers use a value right after their check without an else branch. At the
// root the message begins with "the file", as there is no path to show.
void JsonReader::Fail(std::string_view problem) const {
    throw DataError((path_.empty() ? std::string("the file") : path_) + ": " +
                    std::string(problem));
}

// Without this check a lookup by key in a list or number would find nothing and be reported as a
// missing key, hiding the real mistake.
void JsonReader::ExpectObject() const {
    if (!value_->is_object()) Fail("expected an object { ... }");
}

// Never fails: a value that is not an object simply has no keys. A key set to null does count,
// unlike in Optional.
bool JsonReader::Has(std::string_view key) const {
    return value_->is_object() && value_->contains(key);
}

JsonReader JsonReader::Child(std::string_view key) const {
    ExpectObject();
    const auto found = value_->find(key);
    // The complaint carries the parent's path, as in "transitions[0]: \"to\" is missing", because
    // there is no child to name.
    if (found == value_->end()) Fail("\"" + std::string(key) + "\" is missing");
    return JsonReader(*found, KeyPath(key));
}

std::optional<JsonReader> JsonReader::Optional(std::string_view key) const {
    ExpectObject();
    const auto found = value_->find(key);
    // A null counts as absent, so "speed": null gives the caller's fallback.
    if (found == value_->end() || found->is_null()) return std::nullopt;
    return JsonReader(*found, KeyPath(key));
}

double JsonReader::AsNumber() const {
    const Result<double> number = JsonValues::Number(*value_);
    if (!number) Fail(number.error());
    return number.value();
}

std::string JsonReader::AsString() const {
    const Result<std::string> text = JsonValues::String(*value_);
    if (!text) Fail(text.error());
    return text.value();
}

Color JsonReader::AsColour() const {
    const Result<Color> colour = JsonValues::Colour(*value_);
    if (!colour) Fail(colour.error());
    return colour.value();
}

std::vector<float> JsonReader::AsNumbers(std::size_t min, std::size_t max) const {
    // Both limits are inclusive, so equal ones ask for an exact count, as Range does with 2 and 2.
    if (!value_->is_array() || value_->size() < min || value_->size() > max) {
        Fail("expected " + std::to_string(min) + " to " + std::to_string(max) + " numbers [ ... ]");
    }
    std::vector<float> numbers;
    for (const json& element : *value_) {
        if (!element.is_number()) Fail("expected only numbers in [ ... ]");
        numbers.push_back(element.get<float>());
    }
    return numbers;
}

double JsonReader::Number(std::string_view key) const {
    return Child(key).AsNumber();
}

// The fallback covers only an absent or null key; a value of the wrong type still fails. The other
// getters with a fallback work the same way.
double JsonReader::Number(std::string_view key, double fallback) const {
    const auto child = Optional(key);
    return child ? child->AsNumber() : fallback;
}

int JsonReader::Int(std::string_view key, int fallback) const {
    const auto child = Optional(key);
    if (!child) return fallback;
    const Result<int> number = JsonValues::Int(child->value());
    // Fails on the child and not on this reader, so the path in the message includes the key.
    if (!number) child->Fail(number.error());
    return number.value();
}

bool JsonReader::Bool(std::string_view key, bool fallback) const {
    const auto child = Optional(key);
    if (!child) return fallback;
    const Result<bool> flag = JsonValues::Bool(child->value());
    if (!flag) child->Fail(flag.error());
    return flag.value();
}

std::string JsonReader::String(std::string_view key) const {
    return Child(key).AsString();
}

std::string JsonReader::String(std::string_view key, std::string fallback) const {
    const auto child = Optional(key);
    return child ? child->AsString() : std::move(fallback);
}

Color JsonReader::Colour(std::string_view key, Color fallback) const {
    const auto child = Optional(key);
    return child ? child->AsColour() : fallback;
}

std::pair<double, double> JsonReader::Range(std::string_view key,
                                            std::pair<double, double> fallback) const {
    const auto child = Optional(key);
    if (!child) return fallback;
    // A single number stands for both ends: 5 gives {5, 5}, and [2, 4] gives {2, 4}.
    if (child->value().is_number()) {
        const double both = child->AsNumber();
        return {both, both};
    }
    const std::vector<float> ends = child->AsNumbers(2, 2);
    // Equal ends pass; [4, 2] is refused and not swapped. The ends of a list have gone through
    // float, so they are less precise than a single number, which stays a double.
    if (ends[0] > ends[1]) child->Fail("the first number (the least) is above the second");
    return {ends[0], ends[1]};
}

std::vector<JsonReader> JsonReader::Elements() const {
    if (!value_->is_array()) Fail("expected a list [ ... ]");
    std::vector<JsonReader> elements;
    for (std::size_t i = 0; i < value_->size(); ++i) {
        // The index becomes part of the path, counted from 0: the third entry of "states" is
        // "states[2]".
        elements.emplace_back((*value_)[i], path_ + "[" + std::to_string(i) + "]");
    }
    return elements;
}

// The library keeps object keys sorted, so members come in that order and not as written in the
// file.
std::vector<std::pair<std::string, JsonReader>> JsonReader::Members() const {
    ExpectObject();
    std::vector<std::pair<std::string, JsonReader>> members;
    for (auto it = value_->begin(); it != value_->end(); ++it) {
        members.emplace_back(it.key(), JsonReader(it.value(), KeyPath(it.key())));
    }
    return members;
}

// Checks only for extra keys; a missing one is left to the getters. It stops at the first
// stranger: "sped" in a state gives: unknown key "sped" (known: name, clip, speed).
void JsonReader::AllowOnly(std::initializer_list<std::string_view> keys) const {
    ExpectObject();
    for (auto it = value_->begin(); it != value_->end(); ++it) {
        bool known = false;
        for (const std::string_view key : keys) known = known || it.key() == key;
        if (known) continue;
        std::string list;
        for (const std::string_view key : keys)
            list += (list.empty() ? "" : ", ") + std::string(key);
        Fail("unknown key \"" + it.key() + "\" (known: " + list + ")");
    }
}

}  // namespace crumble
