#include "platform/storage/FileDescriptor.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace crumble {

FileDescriptor::~FileDescriptor() {
    Close();
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = other.Release();
    }
    return *this;
}

int FileDescriptor::Release() {
    return std::exchange(fd_, -1);
}

int FileDescriptor::Close() {
    if (fd_ < 0) return 0;
    // Linux frees the descriptor even when close fails, so it is never retried.
    const int result = ::close(std::exchange(fd_, -1));
    return result == 0 ? 0 : errno;
}

}  // namespace crumble
