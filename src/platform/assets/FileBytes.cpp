#include "platform/assets/FileBytes.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

namespace crumble {

Result<std::string> ReadFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return Result<std::string>::Failure(file.string() + ": cannot open (" +
                                            std::generic_category().message(errno) + ")");
    }
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return Result<std::string>::Failure(file.string() + ": read error");
    return bytes;
}

}  // namespace crumble
