/*
 * Registers itself as the log's sink for as long as it lives, stores each line with its level, and
 * lets tests count error lines by the text they contain.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace crumble::test {

// Collects what is logged while it lives.
class LogCapture {
  public:
    LogCapture() { Log::SetSink(&LogCapture::Take, this); }
    // This clears the sink instead of restoring an earlier one, so an outer capture would hear
    // nothing more after an inner one ends.
    ~LogCapture() { Log::SetSink(nullptr, nullptr); }
    // The log holds this object's address, so a copy would not receive lines and would clear the
    // sink when destroyed.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The error lines that contain every one of the pieces.
    int Errors(std::initializer_list<std::string_view> pieces) const {
        int count = 0;
        for (const auto& [level, line] : lines_) {
            if (level != Log::Level::Error) continue;
            bool all = true;
            for (const std::string_view piece : pieces)
                all = all && line.find(piece) != std::string::npos;
            count += all;
        }
        return count;
    }
    // With no pieces to look for, each error line matches.
    int ErrorCount() const { return Errors({}); }

  private:
    static void Take(Log::Level level, std::string_view line, void* self) {
        // The text is copied because a view need not stay valid after the call.
        static_cast<LogCapture*>(self)->lines_.emplace_back(level, std::string(line));
    }
    std::vector<std::pair<Log::Level, std::string>> lines_;
};

}  // namespace crumble::test
