#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "PlayerDataFixture.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Prefs.h"
#include "services/GameDataManager.h"
#include "support/LogCapture.h"

namespace crumble::test {
namespace {

namespace fs = std::filesystem;

constexpr int kStartCoins = 100;

GameData Progress(int coins) {
    GameData progress;
    progress.coinCount = coins;
    progress.levelProgress = 42;
    return progress;
}

void SleepMicroseconds(long microseconds) {
    timespec pause{0, microseconds * 1000};
    while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}

int TemporaryFiles(const fs::path& folder, const fs::path& target) {
    int count = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (AtomicFile::IsTemporaryOf(entry.path().filename().string(), target)) ++count;
    }
    return count;
}

// A small file system of its own (root only): a full disk and a read-only one can be made
// for real instead of being pretended.
class SmallDisk {
public:
    explicit SmallDisk(const fs::path& at) : at_(at) {
        fs::create_directories(at_);
        mounted_ = ::mount("crumble-test", at_.c_str(), "tmpfs", 0, "size=256k,mode=0700") == 0;
        if (!mounted_) why_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }

    // Takes what room is left, so the next file written there fails.
    void Fill() const {
        FILE* filler = std::fopen((at_ / "filler").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        const std::string block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
        }
        std::fclose(filler);
        // Whatever is left is less than a block; a save is longer than that.
    }
    bool MakeReadOnly() const {
        return ::mount(nullptr, at_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    fs::path at_;
    bool mounted_ = false;
    std::string why_;
};

class SaveUnderStressTest : public PlayerDataTest {
protected:
    GameDataManager& StartServiceIn(const fs::path& folder) {
        GameObject* object = GameObject::Create("GameDataManager");
        return *object->AddComponent<GameDataManager>(
            GameDataManager::Setup{folder, std::string(kTestKey), {}});
    }
    static fs::path SaveFileIn(const fs::path& folder) { return folder / "Save" / "GameData.sav"; }
    static void PutSaveIn(const fs::path& folder, const GameData& record) {
        fs::create_directories(folder / "Save");
        WriteFile(SaveFileIn(folder), record.ToSaveText(kTestKey).value());
    }

    // The child's work until it is killed: every change saves the record and the
    // preferences, as the game does when the player collects coins.
    // Once the first change is saved it tells the parent through `ready`, so every kill
    // lands in the loop, however slowly the build starts a process.
    [[noreturn]] void WriteForever(int ready) {
        Prefs prefs{Files(dataFolder())};
        GameDataManager& service = StartService();
        for (int coins = service.CoinCount() + 1;; ++coins) {
            service.SetCoinCount(coins);
            (void)prefs.SetInt("coins", coins);
            if (ready >= 0) {
                const char byte = 1;
                (void)!::write(ready, &byte, 1);
                ::close(ready);
                ready = -1;
            }
        }
    }
};

// Hundreds of kills at random moments of a tight save loop: every fresh start reads a whole
// record, never an older one than the last start read, and leaves no temporary file behind.
TEST_F(SaveUnderStressTest, AKilledWriterNeverTearsTheSaveOrThePreferences) {
    PutSave(Progress(kStartCoins));
    constexpr int kKills = 300;
    std::mt19937 random(20261227);
    std::uniform_int_distribution<long> delay(0, 2000);  // microseconds
    int lastCoins = kStartCoins;
    int lastPref = 0;
    int killedMidWrite = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        Restart();  // the child makes the only player-data service of its world
        std::cout.flush();
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0) << std::strerror(errno);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0) << std::strerror(errno);
        if (child == 0) {
            ::close(ready[0]);
            WriteForever(ready[1]);
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the writer died before its first save";
        ::close(ready[0]);
        SleepMicroseconds(delay(random));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself at kill " << kill;

        if (TemporaryFiles(saveFolder(), saveFile()) +
                TemporaryFiles(dataFolder(), dataFolder() / "prefs.json") >
            0) {
            ++killedMidWrite;
        }
        Restart();
        LogCapture log;
        const Prefs prefs{Files(dataFolder())};
        const GameDataManager& service = StartService();
        ASSERT_EQ(log.ErrorCount(), 0) << "kill " << kill << ": " << log.All();
        const GameData saved = SavedRecord();
        ASSERT_GE(saved.coinCount, lastCoins) << "kill " << kill << " lost progress";
        ASSERT_EQ(service.CoinCount(), saved.coinCount);
        ASSERT_EQ(saved.levelProgress, 42);
        ASSERT_GE(prefs.GetInt("coins"), lastPref) << "kill " << kill;
        ASSERT_EQ(TemporaryFiles(saveFolder(), saveFile()), 0) << "kill " << kill;
        ASSERT_EQ(TemporaryFiles(dataFolder(), dataFolder() / "prefs.json"), 0) << "kill " << kill;
        lastCoins = saved.coinCount;
        lastPref = prefs.GetInt("coins");
    }
    std::cout << "[ kills    ] " << kKills << " kills, " << killedMidWrite
              << " left a temporary file, the save reached " << lastCoins << " coins\n";
    EXPECT_GT(lastCoins, kStartCoins) << "the writer never got to save";
}

// A full disk or a read-only one: play goes on, the game says so once, and the good save on
// the disk is never replaced.
TEST_F(SaveUnderStressTest, AFullOrReadOnlyDiskKeepsTheGoodSaveAndSaysSoOnce) {
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "disk full");
        Restart();
        const fs::path folder = dataFolder() / (readOnly ? "ro" : "full");
        const SmallDisk disk(folder);
        if (!disk.mounted()) GTEST_SKIP() << disk.why();
        PutSaveIn(folder, Progress(kStartCoins));
        const std::string good = ReadFile(SaveFileIn(folder));
        GameDataManager& service = StartServiceIn(folder);
        ASSERT_EQ(service.CoinCount(), kStartCoins);
        Prefs prefs{Files(folder)};
        ASSERT_TRUE(prefs.SetInt("coins", kStartCoins));
        const std::string goodPrefs = ReadFile(folder / "prefs.json");

        if (readOnly) {
            ASSERT_TRUE(disk.MakeReadOnly()) << std::strerror(errno);
        } else {
            disk.Fill();
        }
        LogCapture log;
        for (int coins = 1; coins <= 50; ++coins) {
            service.SetCoinCount(kStartCoins + coins);
            EXPECT_FALSE(prefs.SetInt("coins", kStartCoins + coins));
        }
        EXPECT_EQ(service.CoinCount(), kStartCoins + 50);  // play goes on in memory
        EXPECT_EQ(prefs.GetInt("coins"), kStartCoins + 50);
        EXPECT_EQ(log.Errors({SaveFileIn(folder).string(), "not saved"}), 1) << log.All();
        EXPECT_EQ(log.Errors({"prefs.json", "kept in memory"}), 1) << log.All();
        EXPECT_EQ(log.ErrorCount(), 2) << log.All();
        EXPECT_EQ(ReadFile(SaveFileIn(folder)), good);
        EXPECT_EQ(ReadFile(folder / "prefs.json"), goodPrefs);
        EXPECT_EQ(TemporaryFiles(folder / "Save", SaveFileIn(folder)), 0);
        EXPECT_EQ(TemporaryFiles(folder, folder / "prefs.json"), 0);
        if (!readOnly) {
            // Room again: the next change is saved, and that is said once too.
            fs::remove(folder / "filler");
            service.SetCoinCount(kStartCoins + 51);
            EXPECT_TRUE(prefs.SetInt("coins", kStartCoins + 51));
            EXPECT_EQ(log.Count(Log::Level::Info, {"saved again"}), 2) << log.All();
            Restart();
            EXPECT_EQ(StartServiceIn(folder).CoinCount(), kStartCoins + 51);
            EXPECT_EQ(Prefs(Files(folder)).GetInt("coins"), kStartCoins + 51);
        }
    }
}

}  // namespace
}  // namespace crumble::test
