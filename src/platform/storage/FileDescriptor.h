#pragma once

namespace crumble {

// Owns an open POSIX file descriptor and closes it once. Close() reports the error that a
// delayed write may only show at close time.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.Release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    bool valid() const { return fd_ >= 0; }
    int get() const { return fd_; }
    int Release();
    // 0 on success, else the errno of close().
    int Close();

private:
    int fd_ = -1;
};

}  // namespace crumble
