/*
 * Filters and writes log lines, and renders outside text in a printable form. The level helpers in
 * the header join their parts and end in Write, which consults one process-wide state for the
 * sink, the switch and the minimum level. Quote is separate: callers apply it to text before
 * logging it.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/core/Utf8.h"

namespace crumble {
namespace {

struct LogState {
    bool enabled = true;
    Log::Level minimum = Log::Level::Info;
    Log::Sink sink = nullptr;
    void* sinkContext = nullptr;
};

LogState& State() {
    // Built on first use, so logging also works during static initialisation of other files.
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

// Two hex digits, high half first: byte 0x1B becomes \x1b.
void AppendEscaped(std::string& out, unsigned char byte) {
    constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

}  // namespace

std::string Log::Quote(std::string_view untrusted, char mark) {
    std::string out(1, mark);
    std::size_t at = 0;
    while (at < untrusted.size()) {
        const std::size_t length = Utf8CharacterLength(untrusted, at);
        // The limit counts source bytes, not escaped output. A two-byte character at offset 39
        // would reach 41, so it is dropped whole. An invalid byte has length 0 but counts as one,
        // which also keeps the loop advancing.
        if (at + std::max<std::size_t>(length, 1) > kQuotedBytes) break;
        const auto byte = static_cast<unsigned char>(untrusted[at]);
        if (length == 0 || byte < 0x20 || byte == 0x7F) {
            AppendEscaped(out, byte);
        } else if (byte == '\\' || byte == static_cast<unsigned char>(mark)) {
            out += '\\';
            out += static_cast<char>(byte);
        } else {
            out.append(untrusted.substr(at, length));
        }
        at += std::max<std::size_t>(length, 1);
    }
    out += mark;
    if (at < untrusted.size()) out += "... (" + std::to_string(untrusted.size()) + " bytes)";
    return out;
}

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
    // The sink comes before the filter, so it receives lines that stderr suppresses.
    if (state.sink) state.sink(level, line, state.sinkContext);
    if (!state.enabled || level < state.minimum) return;
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()),
                 line.data());
}

}  // namespace crumble
