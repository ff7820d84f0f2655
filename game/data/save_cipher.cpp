/*
 * Turns save text into file bytes and back through OpenSSL. Both directions derive the key from
 * the pass phrase and the IV, which is stored in clear as the first 16 bytes, so a file and the
 * pass phrase are enough to decrypt it. Sizes are checked before each cast to int, because the
 * OpenSSL calls take int lengths. Failures come back as SaveResult messages, and the cipher
 * context and key are released on every return path.
 */
#include "game/data/save_cipher.h"

#include <algorithm>
#include <array>
#include <climits>
#include <memory>

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace Tobrenn::Halvick {
namespace {

constexpr int kKeySize = 16;
// Part of the file format, like the key size and the SHA-1 digest: changing any of them derives
// another key, and existing saves no longer decrypt.
constexpr int kIterations = 100;
constexpr size_t kBlockSize = 16;

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// The derived key, wiped when it goes.
struct SaveKey {
  std::array<unsigned char, kKeySize> bytes{};
  // OPENSSL_cleanse rather than memset, since a compiler may drop a plain write to memory that is
  // about to go away.
  ~SaveKey() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

// The newest OpenSSL error as text; clears the queue so that it does not leak into later calls.
std::string OpenSslError(std::string_view what) {
  unsigned long code = ERR_get_error();
  ERR_clear_error();
  std::string message = "save cipher: ";
  message += what;
  // Zero means OpenSSL queued nothing, as when DeriveKey turns down an overlong pass phrase
  // itself; the message then ends after `what`.
  if (code != 0) {
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    message += " (";
    message += text;
    message += ")";
  }
  return message;
}

bool DeriveKey(std::string_view passphrase, std::span<const unsigned char, kSaveIvSize> salt, SaveKey& key) {
  if (passphrase.size() > static_cast<size_t>(INT_MAX)) return false;
  // The IV doubles as the salt, so a new IV also gives a new key. OpenSSL returns 1 on success.
  return PKCS5_PBKDF2_HMAC(passphrase.data(), static_cast<int>(passphrase.size()), salt.data(),
                           static_cast<int>(salt.size()), kIterations, EVP_sha1(), kKeySize, key.bytes.data()) == 1;
}

}  // namespace

SaveResult<SaveBytes> EncryptSaveText(std::string_view text, std::string_view passphrase) {
  std::array<unsigned char, kSaveIvSize> iv{};
  if (RAND_bytes(iv.data(), static_cast<int>(iv.size())) != 1) {
    return SaveResult<SaveBytes>::Failure(OpenSslError("no random bytes for the initialisation vector"));
  }
  return EncryptSaveText(text, passphrase, iv);
}

SaveResult<SaveBytes> EncryptSaveText(std::string_view text, std::string_view passphrase,
                                      std::span<const unsigned char, kSaveIvSize> iv) {
  using Result = SaveResult<SaveBytes>;
  // Padding adds 1 to 16 bytes, so the block is subtracted here to keep the padded length within
  // int as well.
  if (text.size() > static_cast<size_t>(INT_MAX) - kBlockSize) return Result::Failure("save cipher: text too long");
  SaveKey key;
  if (!DeriveKey(passphrase, iv, key)) return Result::Failure(OpenSslError("key derivation failed"));

  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.bytes.data(), iv.data()) != 1) {
    return Result::Failure(OpenSslError("cipher set-up failed"));
  }
  // Room for the IV, the text and the most padding possible. For 100 bytes of text that is 132
  // bytes, of which 128 get used.
  SaveBytes file(kSaveIvSize + text.size() + kBlockSize);
  std::copy(iv.begin(), iv.end(), file.begin());
  int written = 0;
  int finalWritten = 0;
  unsigned char* out = file.data() + kSaveIvSize;
  // Update writes whole blocks only and Final adds the padded last one: 100 bytes of text give 96,
  // then 16. Text that already fills its blocks gains a whole block of padding.
  if (EVP_EncryptUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size())) != 1 ||
      EVP_EncryptFinal_ex(context.get(), out + written, &finalWritten) != 1) {
    return Result::Failure(OpenSslError("encryption failed"));
  }
  // Cuts the unused tail; stray bytes after the ciphertext would make DecryptSaveText refuse the
  // file.
  file.resize(kSaveIvSize + static_cast<size_t>(written) + static_cast<size_t>(finalWritten));
  return Result::Success(std::move(file));
}

SaveResult<std::string> DecryptSaveText(std::span<const unsigned char> file, std::string_view passphrase) {
  using Result = SaveResult<std::string>;
  // Even an empty text encrypts to one full block of padding, so no valid file is shorter than 32
  // bytes.
  if (file.size() < kSaveIvSize + kBlockSize) {
    return Result::Failure("save cipher: file of " + std::to_string(file.size()) +
                           " bytes is too short (an initialisation vector and one block need 32)");
  }
  const size_t cipherSize = file.size() - kSaveIvSize;
  if (cipherSize % kBlockSize != 0) {
    return Result::Failure("save cipher: file is truncated (" + std::to_string(cipherSize) +
                           " bytes of ciphertext is not a whole number of 16-byte blocks)");
  }
  if (cipherSize > static_cast<size_t>(INT_MAX)) return Result::Failure("save cipher: file too long");

  // Must follow the length check: first<16>() needs at least that many bytes in the span.
  auto iv = file.first<kSaveIvSize>();
  SaveKey key;
  if (!DeriveKey(passphrase, iv, key)) return Result::Failure(OpenSslError("key derivation failed"));

  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.bytes.data(), iv.data()) != 1) {
    return Result::Failure(OpenSslError("cipher set-up failed"));
  }
  // One block more than the ciphertext, the output room OpenSSL asks for when decrypting with
  // padding.
  std::string text(cipherSize + kBlockSize, '\0');
  auto* out = reinterpret_cast<unsigned char*>(text.data());
  int written = 0;
  int finalWritten = 0;
  // Holds back the last block until Final has checked its padding: 112 bytes of ciphertext give 96
  // here and, for a 100-byte text, 4 there.
  if (EVP_DecryptUpdate(context.get(), out, &written, file.data() + kSaveIvSize, static_cast<int>(cipherSize)) != 1) {
    return Result::Failure(OpenSslError("decryption failed"));
  }
  if (EVP_DecryptFinal_ex(context.get(), out + written, &finalWritten) != 1) {
    // The message below is fixed, so the queued error is dropped here; otherwise a later
    // OpenSslError could report it as its own.
    ERR_clear_error();
    return Result::Failure("save cipher: bad padding in the last block (wrong pass phrase or damaged file)");
  }
  text.resize(static_cast<size_t>(written) + static_cast<size_t>(finalWritten));
  return Result::Success(std::move(text));
}

}  // namespace Tobrenn::Halvick
