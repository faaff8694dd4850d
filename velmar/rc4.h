// The stream cipher of encrypted archive entries.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace velmar {

// Enciphers or deciphers `data` in place with a cipher freshly keyed by `key`. The key array
// repeats the key's bytes over all 256 positions; an empty key gives an array of zeros.
void rc4Apply(std::string_view key, std::span<uint8_t> data);

}  // namespace velmar
