#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <string>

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

// The length of the well-formed UTF-8 character at the start of `text`, or 0 when the first
// byte does not begin one (stray continuation, overlong form, surrogate, beyond U+10FFFF).
std::size_t CharacterLength(std::string_view text) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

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
        const std::size_t length = CharacterLength(untrusted.substr(at));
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
    if (state.sink) state.sink(level, line, state.sinkContext);
    if (!state.enabled || level < state.minimum) return;
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()),
                 line.data());
}

}  // namespace crumble
