#pragma once

#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace crumble {

// Collects what is logged while it lives.
class LogLines {
  public:
    LogLines() { Log::SetSink(&LogLines::Take, this); }
    ~LogLines() { Log::SetSink(nullptr, nullptr); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    bool Has(Log::Level level, const std::string& part) const {
        for (const auto& [l, line] : lines_) {
            if (l == level && line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::size_t size() const { return lines_.size(); }

  private:
    static void Take(Log::Level level, std::string_view line, void* self) {
        static_cast<LogLines*>(self)->lines_.emplace_back(level, std::string(line));
    }
    std::vector<std::pair<Log::Level, std::string>> lines_;
};

}  // namespace crumble
