#pragma once

#include <nlohmann/json.hpp>
#include <utility>

namespace crumble::art::animjson {

using Json = nlohmann::ordered_json;

// One key of an animation curve, with the ease that leads into it.
inline Json Key(double time, Json value, const char* ease = nullptr) {
    Json key = {{"time", time}, {"value", std::move(value)}};
    if (ease) key["ease"] = ease;
    return key;
}

// One animated property of the part at `path` ("" for the object itself).
inline Json Curve(const char* path, const char* property, Json keys) {
    return {{"path", path}, {"property", property}, {"keys", std::move(keys)}};
}

}  // namespace crumble::art::animjson
