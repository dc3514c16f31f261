#include "keys/Seal.h"

#include <QtEndian>
#include <cstring>
#include <sodium.h>

namespace {
static_assert(Seal::kKeyBytes == crypto_aead_xchacha20poly1305_ietf_KEYBYTES
              && Seal::kNonceBytes == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES
              && Seal::kTagBytes == crypto_aead_xchacha20poly1305_ietf_ABYTES);

// The ChaCha20 (ietf) key and nonce of an XChaCha20 nonce: the subkey from its first 16 bytes,
// the nonce of four zeros and its last 8; and the Poly1305 key, the stream's first 32 bytes.
struct Stream
{
    unsigned char subkey[crypto_stream_chacha20_ietf_KEYBYTES];
    unsigned char nonce[crypto_stream_chacha20_ietf_NONCEBYTES] = {};
    unsigned char macKey[64];

    Stream(const unsigned char *nonce24, const unsigned char *key)
    {
        crypto_core_hchacha20(subkey, nonce24, key, nullptr);
        std::memcpy(nonce + 4, nonce24 + 16, 8);
        crypto_stream_chacha20_ietf(macKey, sizeof macKey, nonce, subkey);
    }
    ~Stream()
    {
        sodium_memzero(subkey, sizeof subkey);
        sodium_memzero(macKey, sizeof macKey);
    }
    // The tag over the associated data and the enciphered message, each padded to 16 bytes, and
    // their lengths.
    void tag(unsigned char *out, const unsigned char *ad, std::size_t adLength, const unsigned char *c,
             std::size_t length) const
    {
        static const unsigned char zeros[16] = {};
        crypto_onetimeauth_poly1305_state mac;
        crypto_onetimeauth_poly1305_init(&mac, macKey);
        crypto_onetimeauth_poly1305_update(&mac, ad, adLength);
        crypto_onetimeauth_poly1305_update(&mac, zeros, (0x10 - adLength) & 0xf);
        crypto_onetimeauth_poly1305_update(&mac, c, length);
        crypto_onetimeauth_poly1305_update(&mac, zeros, (0x10 - length) & 0xf);
        unsigned char lengths[16];
        qToLittleEndian<quint64>(quint64(adLength), lengths);
        qToLittleEndian<quint64>(quint64(length), lengths + 8);
        crypto_onetimeauth_poly1305_update(&mac, lengths, sizeof lengths);
        crypto_onetimeauth_poly1305_final(&mac, out);
    }
};
}

namespace Seal {
bool tagHolds(const unsigned char *c, std::size_t length, const unsigned char *tag, const unsigned char *ad,
              std::size_t adLength, const unsigned char *nonce, const unsigned char *key)
{
    const Stream stream(nonce, key);
    unsigned char computed[kTagBytes];
    stream.tag(computed, ad, adLength, c, length);
    return crypto_verify_16(computed, tag) == 0;
}
}
