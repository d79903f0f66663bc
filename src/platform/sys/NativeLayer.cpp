/*
 * Passes messages to one connected receiver during Update, from two sources: a queue that Post
 * fills under a mutex, and an inbox file polled for complete new lines. Post never calls the
 * receiver itself, so callbacks run on the thread that runs the frame. While no receiver is
 * connected, both sources are left as they are and wait. A small file beside the inbox records how
 * many bytes were taken and their fingerprint, so a restart goes on where the last run stopped.
 */
#include "platform/sys/NativeLayer.h"

#include <cctype>
#include <exception>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/World.h"

namespace crumble {
namespace {

namespace fs = std::filesystem;

// FNV-1a: enough to tell the file we took lines from from a new one.
std::uint64_t Fingerprint(std::string_view bytes) {
    // The standard 64-bit start value and prime. The result is saved and compared in later runs,
    // so changing either makes a known inbox look new. The multiplication is meant to wrap.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        // Without the cast a char above 127 could be negative and flip the upper bits as well,
        // making the hash depend on the platform.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

bool IsBlank(std::string_view text) {
    for (const char c : text) {
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// Reads exactly {"dialogAnswer": "text"} or {"dialogAnswer": 12}, spaces allowed.
class DialogLine {
public:
    // Keeps a view, so the line must outlive this object. at_ only moves forward, so Answer is
    // good for one call.
    explicit DialogLine(std::string_view line) : line_(line) {}

    // A number comes back as its digits, so 12 and "12" give the same answer. Any departure from
    // the form gives nothing, and ParseInboxLine then passes the whole line on as JSON.
    std::optional<std::string> Answer() {
        if (!Expect("{") || !Expect("\"dialogAnswer\"") || !Expect(":")) return std::nullopt;
        SkipSpaces();
        std::optional<std::string> value = Peek() == '"' ? QuotedText() : WholeNumber();
        if (!value || !Expect("}")) return std::nullopt;
        SkipSpaces();
        if (at_ != line_.size()) return std::nullopt;
        return value;
    }

private:
    // The '\0' past the end is neither a quote nor a digit, so callers stop there without a length
    // check.
    char Peek() const { return at_ < line_.size() ? line_[at_] : '\0'; }
    void SkipSpaces() {
        while (at_ < line_.size() && std::isspace(static_cast<unsigned char>(line_[at_]))) ++at_;
    }
    bool Expect(std::string_view word) {
        SkipSpaces();
        if (line_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }
    // Escapes are not needed for an answer; a line with one is left to the message reader.
    std::optional<std::string> QuotedText() {
        // at_ stands on the opening quote. An escaped quote ends the search early, but the piece
        // found then holds its backslash and is refused.
        const std::size_t close = line_.find('"', at_ + 1);
        if (close == std::string_view::npos) return std::nullopt;
        const std::string_view text = line_.substr(at_ + 1, close - at_ - 1);
        if (text.find('\\') != std::string_view::npos) return std::nullopt;
        at_ = close + 1;
        return std::string(text);
    }
    std::optional<std::string> WholeNumber() {
        const std::size_t start = at_;
        if (Peek() == '-') ++at_;
        const std::size_t digits = at_;
        while (std::isdigit(static_cast<unsigned char>(Peek()))) ++at_;
        // A lone "-" has no digits and is refused. 12.5 is read as 12, and the line then fails in
        // Answer because "}" does not follow.
        if (at_ == digits) return std::nullopt;
        return std::string(line_.substr(start, at_ - start));
    }

    std::string_view line_;
    std::size_t at_ = 0;
};

std::optional<std::string> ReadWholeFile(const fs::path& file) {
    // Binary, so that positions in the text are byte positions in the file, as the taken count
    // needs.
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

NativeLayer::NativeLayer(std::filesystem::path inboxFolder) : folder_(std::move(inboxFolder)) {}

NativeLayer* NativeLayer::Instance() {
    return SingleInstance<NativeLayer>::Get();
}

void NativeLayer::Awake() {
    if (!SingleInstance<NativeLayer>::Claim(*this)) return;
}

void NativeLayer::OnDestroy() {
    SingleInstance<NativeLayer>::Release(*this);
}

std::filesystem::path NativeLayer::inboxFile() const {
    return folder_.empty() ? fs::path() : folder_ / kInboxName;
}

// A later call replaces the receiver before it. Only the owner's lifetime token is kept, and
// connected() turns false when it expires.
void NativeLayer::Connect(const Component& owner, Receiver receiver) {
    receiver_ = std::move(receiver);
    receiverOwner_ = owner.lifetimeToken();
    hasReceiver_ = true;
}

bool NativeLayer::connected() const {
    return hasReceiver_ && !receiverOwner_.expired();
}

void NativeLayer::Post(Message message) {
    // The lock covers posted_ only; the receiver is not under it, so Connect belongs on the
    // frame's thread.
    const std::lock_guard lock(mutex_);
    posted_.push_back(std::move(message));
}

NativeLayer::Message NativeLayer::ParseInboxLine(std::string_view line) {
    if (std::optional<std::string> answer = DialogLine(line).Answer()) {
        return {Message::Kind::DialogAnswer, std::move(*answer)};
    }
    return {Message::Kind::Json, std::string(line)};
}

// --- the frame ---

void NativeLayer::Update() {
    if (!connected()) return;
    std::vector<Message> posted;
    {
        const std::lock_guard lock(mutex_);
        // Swapped out so that callbacks run without the lock: one that calls Post would otherwise
        // wait on a mutex its own thread holds. What it posts goes out on the next Update.
        posted.swap(posted_);
    }
    for (const Message& message : posted) Deliver(message);
    PollInbox();
}

void NativeLayer::Deliver(const Message& message) {
    // Caught per message, so the ones after a failure still go out. A kind with no callback set is
    // dropped silently.
    try {
        if (message.kind == Message::Kind::DialogAnswer) {
            if (receiver_.onDialogAnswer) receiver_.onDialogAnswer(message.text);
        } else if (receiver_.onMessage) {
            receiver_.onMessage(message.text);
        }
    } catch (const std::exception& e) {
        Log::Error("native layer: the game failed on a message: ", e.what());
    } catch (...) {
        Log::Error("native layer: the game failed on a message (unknown exception)");
    }
}

// --- the inbox ---

void NativeLayer::PollInbox() {
    if (folder_.empty()) return;
    const Ticks now = World::Current().now();
    // The first look happens at once; later ones are kPollInterval of game time apart.
    if (inboxRead_ && now < nextPoll_) return;
    nextPoll_ = now + kPollInterval;
    // Same time and size means nothing new. A file that is still missing has an empty stamp both
    // times and is passed over as well.
    if (inboxRead_ && InboxStamp() == lastStamp_) return;
    inboxRead_ = true;
    ReadInbox();
}

std::optional<NativeLayer::Stamp> NativeLayer::InboxStamp() const {
    std::error_code error;
    const fs::path file = inboxFile();
    const auto modified = fs::last_write_time(file, error);
    if (error) return std::nullopt;
    const auto size = fs::file_size(file, error);
    if (error) return std::nullopt;
    return Stamp{modified, size};
}

void NativeLayer::ReadInbox() {
    // Stamped before reading: a line written meanwhile shows at the next look.
    lastStamp_ = InboxStamp();
    if (!lastStamp_) return;
    const std::optional<std::string> text = ReadWholeFile(inboxFile());
    if (!text) {
        Log::Error("native layer: cannot read ", inboxFile().string());
        return;
    }
    // Loaded once, on first need; from then on the copy in memory counts.
    if (!taken_) taken_ = LoadTaken();
    Taken taken = *taken_;
    // Tells a file that grew from one that was replaced. With 20 bytes taken and 35 in the file,
    // the first 20 are hashed: a match reads on from byte 20; a mismatch, or a file shorter than
    // 20, starts again at 0.
    if (taken.bytes > text->size() ||
        Fingerprint(std::string_view(*text).substr(0, taken.bytes)) != taken.fingerprint) {
        if (taken.bytes > 0) Log::Info("native layer: ", inboxFile().string(), " is a new file");
        taken = {0, Fingerprint("")};
    }
    std::vector<Message> messages;
    std::size_t end = taken.bytes;
    // Only lines ended by a newline are taken; a last line still being written waits for its own.
    // In "a\nb\nc" two lines are taken and end stops at 4, where the "c" begins.
    for (std::size_t feed = text->find('\n', end); feed != std::string::npos;
         feed = text->find('\n', end)) {
        std::string_view line = std::string_view(*text).substr(end, feed - end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Blank lines give no message but still count as taken, since end moves past them.
        if (!IsBlank(line)) messages.push_back(ParseInboxLine(line));
        end = feed + 1;
    }
    if (end == taken.bytes) return;
    // Marked as taken before they go out: a crash loses a line rather than repeating one.
    taken_ = Taken{end, Fingerprint(std::string_view(*text).substr(0, end))};
    SaveTaken(*taken_);
    for (const Message& message : messages) Deliver(message);
}

NativeLayer::Taken NativeLayer::LoadTaken() const {
    const fs::path file = inboxFile().string() + std::string(kTakenSuffix);
    const std::optional<std::string> text = ReadWholeFile(file);
    // No bytes taken and the hash of no bytes: a pair that matches any inbox, so it is read from
    // its start.
    if (!text) return {0, Fingerprint("")};
    std::istringstream in(*text);
    Taken taken;
    if (!(in >> taken.bytes >> taken.fingerprint)) {
        Log::Warning("native layer: ", file.string(),
                     " is unreadable; the inbox is read from its start");
        return {0, Fingerprint("")};
    }
    return taken;
}

void NativeLayer::SaveTaken(const Taken& taken) const {
    const fs::path file = inboxFile().string() + std::string(kTakenSuffix);
    // Written under another name and then renamed over the old file, so a write that breaks off
    // leaves the earlier record whole.
    const fs::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << taken.bytes << ' ' << taken.fingerprint << '\n';
        // Flushed before the test so that a full disk shows in the stream's state. The enclosing
        // block closes the stream before the rename.
        out.flush();
        if (!out) {
            Log::Error("native layer: cannot write ", temporary.string());
            return;
        }
    }
    std::error_code error;
    fs::rename(temporary, file, error);
    if (error) Log::Error("native layer: cannot replace ", file.string(), ": ", error.message());
}

}  // namespace crumble
