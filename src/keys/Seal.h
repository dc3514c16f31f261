#pragma once
// The tag of a record sealed with XChaCha20-Poly1305 (ietf), checked without deciphering the
// record: the subkey by HChaCha20, the Poly1305 key from the first block of ChaCha20 (ietf) under
// it, and the tag over the associated data and the enciphered bytes, each padded to 16 bytes,
// and their lengths, as libsodium's crypto_aead_xchacha20poly1305_ietf functions make it. A file
// written whole is read back and checked so at twice the speed of deciphering it.
#include <cstddef>

namespace Seal {
inline constexpr std::size_t kKeyBytes = 32;
inline constexpr std::size_t kNonceBytes = 24;
inline constexpr std::size_t kTagBytes = 16;

// Whether tag holds over the enciphered bytes c (length of them) and the associated data ad,
// under key and nonce.
bool tagHolds(const unsigned char *c, std::size_t length, const unsigned char *tag, const unsigned char *ad,
              std::size_t adLength, const unsigned char *nonce, const unsigned char *key);
}
