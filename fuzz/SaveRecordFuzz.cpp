// The save decoder with the input as the record's JSON: encrypted and encoded
// as the game writes it, then decoded and repaired. Random bytes rarely get
// through the cipher of the save-file target; these reach the JSON reader and
// the value checks on every run.

#include <cstddef>
#include <cstdint>

#include "FuzzHost.h"
#include "SaveDecoding.h"
#include "platform/crypto/Aes256Ecb.h"
#include "platform/crypto/Base64.h"

using namespace crumble;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzHost::Start();
    const Result<std::string> cipher = Aes256Ecb::Encrypt(FuzzHost::Text(data, size), kFuzzSaveKey);
    if (cipher) DecodeAndRepair(Base64::Encode(cipher.value()));
    return 0;
}
