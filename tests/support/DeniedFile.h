#pragma once

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace crumble::test {

// A file the test process may not read, for real: its permissions are taken away, and when the
// tests run as root the thread also gives up the capabilities that let root read anything
// (from the effective set only, so they come back). Everything is restored on the way out.
// `denied()` is false when the system still lets the file be read; the test then skips.
class DeniedFile {
public:
    explicit DeniedFile(std::filesystem::path path) : path_(std::move(path)) {
        ::chmod(path_.c_str(), 0);
        if (::geteuid() == 0 && Capabilities(saved_)) {
            __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
            lowered[0].effective &= ~(Bit(CAP_DAC_OVERRIDE) | Bit(CAP_DAC_READ_SEARCH));
            lowered_ = SetCapabilities(lowered);
        }
        const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        denied_ = fd < 0;
        if (fd >= 0) ::close(fd);
    }
    ~DeniedFile() {
        if (lowered_) SetCapabilities(saved_);
        ::chmod(path_.c_str(), 0600);
    }
    DeniedFile(const DeniedFile&) = delete;
    DeniedFile& operator=(const DeniedFile&) = delete;

    bool denied() const { return denied_; }
    static std::string WhyNot() {
        return "this system lets the test process read a file without read permission";
    }

private:
    static unsigned Bit(int capability) { return 1u << capability; }
    static bool Capabilities(__user_cap_data_struct (&data)[2]) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capget, &header, data) == 0;
    }
    static bool SetCapabilities(__user_cap_data_struct (&data)[2]) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capset, &header, data) == 0;
    }

    std::filesystem::path path_;
    __user_cap_data_struct saved_[2] = {};
    bool lowered_ = false;
    bool denied_ = false;
};

}  // namespace crumble::test
