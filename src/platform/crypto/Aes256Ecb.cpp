/*
 * Encrypts and decrypts whole strings in memory through OpenSSL's EVP interface. Both public calls
 * end in Run, which checks the key length, sets up a context for one direction, feeds it the input
 * piece by piece and lets the final call write or check the padding. Failures come back as a
 * Result whose text starts with the operation and gives sizes or a reason, not key bytes.
 */
#include "platform/crypto/Aes256Ecb.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

namespace crumble {
namespace {

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

// The values are what EVP_CipherInit_ex takes as its last argument, so Run can cast them straight
// through.
enum class Direction { Decrypt = 0, Encrypt = 1 };

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// OpenSSL counts in int; big inputs go through in pieces of this size.
constexpr std::size_t kPiece = std::size_t{1} << 30;

Result<std::string> Run(Direction direction, std::string_view input, std::string_view key) {
    const char* what = direction == Direction::Encrypt ? "AES encrypt" : "AES decrypt";
    const auto failure = [what](const std::string& why) {
        return Result<std::string>::Failure(std::string(what) + ": " + why);
    };
    // EVP gets the key as a bare pointer and reads 32 bytes from it, so a shorter key would be
    // read past its end.
    if (key.size() != Aes256Ecb::kKeySize) {
        return failure("the key has " + std::to_string(key.size()) + " bytes, not " +
                       std::to_string(Aes256Ecb::kKeySize));
    }
    const Context context(EVP_CIPHER_CTX_new());
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_256_ecb(), nullptr, Bytes(key),
                                      nullptr, static_cast<int>(direction)) != 1) {
        return failure("the cipher could not be set up");
    }
    // One spare block covers the padding, which adds 1 to 16 bytes: 20 bytes of plaintext become
    // 32, and 16 become 32 as well.
    std::string output(input.size() + Aes256Ecb::kBlockSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    std::size_t written = 0;
    for (std::size_t at = 0; at < input.size(); at += kPiece) {
        const std::size_t count = std::min(kPiece, input.size() - at);
        int length = 0;
        if (EVP_CipherUpdate(context.get(), out + written, &length, Bytes(input) + at,
                             static_cast<int>(count)) != 1) {
            return failure("the cipher failed");
        }
        // EVP may hold back a block until it knows whether more follows, so the next write
        // position comes from the length it reports, not from count.
        written += static_cast<std::size_t>(length);
    }
    int last = 0;
    if (EVP_CipherFinal_ex(context.get(), out + written, &last) != 1) {
        return failure(direction == Direction::Encrypt ? "the cipher failed"
                                                       : "bad padding (wrong key or damaged data)");
    }
    // Cuts the spare room off; after a decrypt, last is less than a block because the padding is
    // stripped.
    output.resize(written + static_cast<std::size_t>(last));
    return output;
}

}  // namespace

Result<std::string> Aes256Ecb::Encrypt(std::string_view plaintext, std::string_view key) {
    return Run(Direction::Encrypt, plaintext, key);
}

Result<std::string> Aes256Ecb::Decrypt(std::string_view ciphertext, std::string_view key) {
    // Empty data is refused because even an empty plaintext encrypts to one full block.
    if (ciphertext.empty() || ciphertext.size() % kBlockSize != 0) {
        return Result<std::string>::Failure(
            "AES decrypt: the data has " + std::to_string(ciphertext.size()) +
            " bytes, not a positive multiple of " + std::to_string(kBlockSize));
    }
    return Run(Direction::Decrypt, ciphertext, key);
}

}  // namespace crumble
