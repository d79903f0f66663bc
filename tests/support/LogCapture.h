#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace crumble::test {

// Collects what is logged while it lives, so a test can say what was reported.
class LogCapture {
public:
    LogCapture() { Log::SetSink(&LogCapture::Take, this); }
    ~LogCapture() { Log::SetSink(nullptr, nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> errors;  // the error lines
    std::vector<std::string> lines;   // the lines at warning level or above

    // Lines of exactly this level that contain every one of the pieces.
    int Count(Log::Level level, std::initializer_list<std::string_view> pieces = {}) const {
        int count = 0;
        for (const auto& [at, line] : all_) {
            bool match = at == level;
            for (const std::string_view piece : pieces)
                match = match && line.find(piece) != line.npos;
            count += match;
        }
        return count;
    }
    // Warning-or-above lines that contain `part`.
    int Count(std::string_view part) const {
        int count = 0;
        for (const std::string& line : lines) count += line.find(part) != std::string::npos;
        return count;
    }
    bool Has(std::string_view part) const { return Count(part) > 0; }
    bool Has(Log::Level level, const std::string& part) const { return Count(level, {part}) > 0; }
    int Errors(std::initializer_list<std::string_view> pieces = {}) const {
        return Count(Log::Level::Error, pieces);
    }
    int Warnings(std::initializer_list<std::string_view> pieces = {}) const {
        return Count(Log::Level::Warning, pieces);
    }
    int ErrorCount() const { return Errors(); }
    std::size_t size() const { return all_.size(); }
    void Clear() {
        all_.clear();
        lines.clear();
        errors.clear();
    }
    // Everything, for failure messages.
    std::string All() const {
        std::string text;
        for (const auto& [level, line] : all_) text += line + "\n";
        return text;
    }

private:
    static void Take(Log::Level level, std::string_view line, void* self) {
        auto& capture = *static_cast<LogCapture*>(self);
        capture.all_.emplace_back(level, std::string(line));
        if (level >= Log::Level::Warning) capture.lines.emplace_back(line);
        if (level == Log::Level::Error) capture.errors.emplace_back(line);
    }
    std::vector<std::pair<Log::Level, std::string>> all_;
};

}  // namespace crumble::test
