#include "platform/assets/FileBytes.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

namespace crumble {

Result<std::string> ReadFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        return Result<std::string>::Failure(file.string() + ": cannot open (" +
                                            std::generic_category().message(errno) + ")");
    }
    // In one read of the file's size: every start of the game reads all of
    // them. What tells no size (a directory, a pipe) is read as a stream.
    const std::streamoff size = in.tellg();
    in.seekg(0);
    std::string bytes;
    if (size > 0) {
        bytes.resize(static_cast<std::size_t>(size));
        in.read(bytes.data(), size);
        if (in.gcount() != size)
            return Result<std::string>::Failure(file.string() + ": read error");
    } else {
        in.clear();
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) return Result<std::string>::Failure(file.string() + ": read error");
    }
    return bytes;
}

}  // namespace crumble
