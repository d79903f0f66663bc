#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace crumble {

// AES with a 256-bit key in ECB mode with PKCS#7 padding and no initialisation vector: the
// save file's cipher. Bytes in, bytes out; nothing is logged, so a key never reaches the log.
//
// A wrong key is caught only through the padding it garbles, which fails about 255 times in
// 256; a reader that must be sure checks the plaintext as well (the save file parses its JSON).
class Aes256Ecb {
public:
    static constexpr std::size_t kKeySize = 32;
    static constexpr std::size_t kBlockSize = 16;

    // Always a whole number of blocks: a full block of padding follows an exact fit.
    static Result<std::string> Encrypt(std::string_view plaintext, std::string_view key);
    static Result<std::string> Decrypt(std::string_view ciphertext, std::string_view key);
};

}  // namespace crumble
