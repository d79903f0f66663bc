/*
 * Parses template text once and keeps the JSON tree, which each Instantiate hands to a fresh
 * TemplateBuilder. Load only adds reading the file and then goes through Parse, so both give the
 * same checks and messages.
 */
#include "platform/assets/ObjectTemplate.h"

#include <nlohmann/json.hpp>

#include "platform/assets/FileBytes.h"
#include "platform/assets/TemplateBuilder.h"

namespace crumble {
namespace {

using Loaded = Result<std::shared_ptr<ObjectTemplate>>;

// nlohmann's messages start with an exception id the reader has no use for.
std::string ParseProblem(const nlohmann::json::exception& error) {
    // The id spells it "parse_error", with an underscore, so the search passes over it and finds
    // the readable part. Other messages are kept whole.
    const std::string what = error.what();
    const std::size_t start = what.find("parse error");
    return start == std::string::npos ? what : what.substr(start);
}

}  // namespace

ObjectTemplate::ObjectTemplate(std::string name, std::unique_ptr<nlohmann::json> root)
    : name_(std::move(name)), root_(std::move(root)) {}

// Defined here because the header only forward-declares json, and unique_ptr needs the full type
// to delete it.
ObjectTemplate::~ObjectTemplate() = default;

Loaded ObjectTemplate::Parse(std::string_view text, std::string name) {
    auto root = std::make_unique<nlohmann::json>();
    try {
        *root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        return Loaded::Failure(name + ": bad JSON: " + ParseProblem(error));
    }
    // Valid JSON such as [1, 2] parses but is refused here, so a template's root is an object.
    if (!root->is_object()) {
        return Loaded::Failure(name + ": a template is a JSON object, found " +
                               std::string(root->type_name()));
    }
    // make_shared cannot reach the private constructor, hence the plain new.
    return std::shared_ptr<ObjectTemplate>(new ObjectTemplate(std::move(name), std::move(root)));
}

Loaded ObjectTemplate::Load(const std::filesystem::path& file) {
    Result<std::string> bytes = ReadFileBytes(file);
    if (!bytes) return Loaded::Failure(bytes.error());
    return Parse(bytes.value(), file.string());
}

GameObject* ObjectTemplate::Instantiate(Transform* parent) const {
    return TemplateBuilder(*this).Build(parent);
}

GameObject* Instantiate(const ObjectTemplate& original, Transform* parent) {
    return original.Instantiate(parent);
}

}  // namespace crumble
