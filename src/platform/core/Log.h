#pragma once

#include <cstddef>
#include <sstream>
#include <string>
#include <string_view>

namespace crumble {

// The engine's log: levelled lines on stderr, with one switch that the game
// turns off in release runs. Every layer logs, so it lives at the bottom.
class Log {
public:
    enum class Level { Debug, Info, Warning, Error };

    template <class... Parts>
    static void Debug(const Parts&... parts) {
        Write(Level::Debug, Join(parts...));
    }
    template <class... Parts>
    static void Info(const Parts&... parts) {
        Write(Level::Info, Join(parts...));
    }
    template <class... Parts>
    static void Warning(const Parts&... parts) {
        Write(Level::Warning, Join(parts...));
    }
    template <class... Parts>
    static void Error(const Parts&... parts) {
        Write(Level::Error, Join(parts...));
    }

    static void SetEnabled(bool on);
    static bool enabled();
    static void SetMinimumLevel(Level level);

    // Tests watch what was logged: each line written goes here too while set.
    using Sink = void (*)(Level, std::string_view, void* context);
    static void SetSink(Sink sink, void* context);

    static void Write(Level level, std::string_view line);

    // Text from outside (a file, a message, a command line) as a log line may show it: between
    // quote marks, at most kQuotedBytes of it (cut on a character boundary, then "..." and
    // the full size), with control bytes, bytes that are not UTF-8, the backslash and the
    // quote mark itself written as escapes (\xNN, \\, \'), so a hostile input can neither
    // flood the log nor forge or garble its lines.
    static constexpr std::size_t kQuotedBytes = 40;
    static std::string Quote(std::string_view untrusted, char mark = '\'');

private:
    template <class... Parts>
    static std::string Join(const Parts&... parts) {
        std::ostringstream out;
        (out << ... << parts);
        return out.str();
    }
};

}  // namespace crumble
