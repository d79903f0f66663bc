#include "platform/core/Log.h"

#include <cstdio>

namespace crumble {
namespace {

struct LogState {
    bool enabled = true;
    Log::Level minimum = Log::Level::Info;
    Log::Sink sink = nullptr;
    void* sinkContext = nullptr;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(Log::Level level) {
    switch (level) {
        case Log::Level::Debug:
            return "debug";
        case Log::Level::Info:
            return "info";
        case Log::Level::Warning:
            return "warning";
        case Log::Level::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void Log::SetEnabled(bool on) {
    State().enabled = on;
}
bool Log::enabled() {
    return State().enabled;
}
void Log::SetMinimumLevel(Level level) {
    State().minimum = level;
}

void Log::SetSink(Sink sink, void* context) {
    State().sink = sink;
    State().sinkContext = context;
}

void Log::Write(Level level, std::string_view line) {
    const LogState& state = State();
    if (state.sink) state.sink(level, line, state.sinkContext);
    if (!state.enabled || level < state.minimum) return;
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()),
                 line.data());
}

}  // namespace crumble
