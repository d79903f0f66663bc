#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ticks.h"

namespace crumble {

// The app's native layer, played by a stand-in on the desktop. It hands JSON
// messages and answers of the native quit dialog to the game on the main
// thread, in its Update: posted from anywhere (tests, other threads), or read
// from the inbox file in the data folder.
//
// The inbox, "native-inbox.jsonl", holds one JSON object per line. A line
// {"dialogAnswer": "1"} (text or a whole number) is a dialog answer; any other
// line is a message, passed on as written. It is read at start and whenever
// its modification time or size changes (looked at once a second). Only whole
// lines (ending in a line feed) are taken. How far the file has been taken is
// kept beside it, with a fingerprint of what was taken, so a line is never
// delivered twice, across runs too; a file replaced by a new one is read from
// its start.
class NativeLayer : public Component {
public:
    static constexpr std::string_view kInboxName = "native-inbox.jsonl";
    static constexpr std::string_view kTakenSuffix = ".taken";
    static constexpr Ticks kPollInterval = kTicksPerSecond;

    struct Message {
        enum class Kind { Json, DialogAnswer };
        Kind kind = Kind::Json;
        std::string text;
    };
    // Where the game hears the native layer. Either may be left empty.
    struct Receiver {
        std::function<void(const std::string& json)> onMessage;
        std::function<void(const std::string& buttonIndex)> onDialogAnswer;
    };

    // An empty folder: no inbox, only posted messages.
    explicit NativeLayer(std::filesystem::path inboxFolder = {});
    NativeLayer(const NativeLayer&) = delete;

    static NativeLayer* Instance();

    // The receiver goes with its owner. Until one is connected, messages wait
    // and the inbox is not read.
    void Connect(const Component& owner, Receiver receiver);
    bool connected() const;

    // Thread-safe; delivered in the next Update.
    void Post(Message message);
    void PostMessage(std::string json) { Post({Message::Kind::Json, std::move(json)}); }
    void PostDialogAnswer(std::string buttonIndex) {
        Post({Message::Kind::DialogAnswer, std::move(buttonIndex)});
    }

    // A line of the inbox as the stand-in reads it.
    static Message ParseInboxLine(std::string_view line);
    std::filesystem::path inboxFile() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Stamp {
        std::filesystem::file_time_type modified;
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct Taken {
        std::uintmax_t bytes = 0;
        std::uint64_t fingerprint = 0;
    };

    void PollInbox();
    std::optional<Stamp> InboxStamp() const;
    void ReadInbox();
    Taken LoadTaken() const;
    void SaveTaken(const Taken& taken) const;
    void Deliver(const Message& message);

    std::filesystem::path folder_;
    std::mutex mutex_;
    std::vector<Message> posted_;  // guarded by mutex_
    Receiver receiver_;
    std::weak_ptr<char> receiverOwner_;
    bool hasReceiver_ = false;
    std::optional<Stamp> lastStamp_;
    std::optional<Taken> taken_;  // read from beside the inbox once, then kept here
    bool inboxRead_ = false;      // read once since a receiver connected
    Ticks nextPoll_ = 0;
};

}  // namespace crumble
