#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Result.h"

namespace crumble {

// A text file from the resource folder, byte for byte: line ends and any
// encoding are the reader's business.
class TextAsset {
public:
    explicit TextAsset(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }

    // The loader Resources uses; safe on a worker thread.
    static Result<std::shared_ptr<TextAsset>> Load(const std::filesystem::path& file);

private:
    std::string text_;
};

}  // namespace crumble
