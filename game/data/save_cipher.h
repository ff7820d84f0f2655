// Encryption of the save text: AES-128-CBC with PKCS#7 padding under a key
// derived from the pass phrase (PBKDF2-HMAC-SHA1, 100 iterations, salted with
// the initialisation vector). File bytes = 16-byte IV, then the ciphertext.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/save_result.h"

namespace Tobrenn::Halvick {

inline constexpr size_t kSaveIvSize = 16;

using SaveBytes = std::vector<unsigned char>;

// The file bytes of a text, under a fresh random IV.
SaveResult<SaveBytes> EncryptSaveText(std::string_view text, std::string_view passphrase);
// The same under a given IV; for known-answer checks, never for real saves.
SaveResult<SaveBytes> EncryptSaveText(std::string_view text, std::string_view passphrase,
                                      std::span<const unsigned char, kSaveIvSize> iv);

// The text inside file bytes. A short or truncated file, a wrong pass phrase
// or garbage fail with a message saying which.
SaveResult<std::string> DecryptSaveText(std::span<const unsigned char> file, std::string_view passphrase);

}  // namespace Tobrenn::Halvick
