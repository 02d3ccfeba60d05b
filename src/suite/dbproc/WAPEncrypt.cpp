// WAPEncrypt.cpp: DBA.WAPEncrypt(password, key) answers the stored text of a
// mobile login's password (see wap_crypt.h); a password too long for the
// column is refused. Called by the mobile user form; the password and the
// key travel only as bound values.
#include <sodium.h>

#include <stdexcept>
#include <vector>

#include "suite/dbproc/call_args.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/dbproc/wap_crypt.h"

namespace suite::dbproc {

namespace {

// Put before the base64 text and tested first by wap_decrypt, so changing it makes texts stored
// earlier unreadable.
constexpr std::string_view kTag = "W1:";
constexpr size_t kNonce = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t kMac = crypto_aead_xchacha20poly1305_ietf_ABYTES;

// Turns key text of any length, even empty, into the fixed-size key the cipher needs by hashing
// it, and wipes those bytes when it goes out of scope. Both directions must derive the key this
// way or decryption fails.
struct Key {
    unsigned char bytes[crypto_aead_xchacha20poly1305_ietf_KEYBYTES];
    explicit Key(std::string_view text) {
        // sodium_init answers 1 when the library is already running, so only a negative result is
        // a failure and repeated calls are fine.
        if (sodium_init() < 0) throw std::runtime_error("The encryption library cannot start.");
        crypto_generichash(bytes, sizeof bytes, reinterpret_cast<const unsigned char*>(text.data()),
                           text.size(), nullptr, 0);
    }
    ~Key() { sodium_memzero(bytes, sizeof bytes); }
};

}  // namespace

// Builds tag + base64(nonce, ciphertext, MAC). An 8-byte password gives 24 + 8 + 16 = 48 bytes, 64
// base64 characters and 67 with the tag.
std::optional<std::string> wap_encrypt(std::string_view password, std::string_view key_text) {
    if (password.size() > kWapPasswordMax) return std::nullopt;
    Key key(key_text);
    std::vector<unsigned char> out(kNonce + password.size() + kMac);
    const auto* p = reinterpret_cast<const unsigned char*>(password.data());
    // The nonce is a keyed hash of the password, not a random value, so the same password and key
    // give the same text each time. It is stored in front because decryption has to read it back.
    crypto_generichash(out.data(), kNonce, p, password.size(), key.bytes, sizeof key.bytes);
    unsigned long long written = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(out.data() + kNonce, &written, p, password.size(), nullptr, 0,
                                               nullptr, out.data(), key.bytes);
    std::string b64(sodium_base64_encoded_len(out.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
    sodium_bin2base64(b64.data(), b64.size(), out.data(), out.size(),
                      sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    // The encoded length counts a terminating NUL, which is cut here so that it does not end up in
    // the stored text.
    b64.resize(b64.find('\0') == std::string::npos ? b64.size() : b64.find('\0'));
    sodium_memzero(out.data(), out.size());
    return std::string(kTag) + b64;
}

// Answers nullopt for a missing tag, bad base64, too few bytes, a wrong key or altered text; the
// caller cannot tell these apart.
std::optional<std::string> wap_decrypt(std::string_view text, std::string_view key_text) {
    if (text.substr(0, kTag.size()) != kTag) return std::nullopt;
    text.remove_prefix(kTag.size());
    std::vector<unsigned char> bin(text.size());
    size_t len = 0;
    // With no end pointer given, decoding fails unless the whole text is consumed. The length test
    // also keeps the subtraction that sizes `plain` from wrapping below zero; exactly 40 bytes is
    // an empty password.
    if (sodium_base642bin(bin.data(), bin.size(), text.data(), text.size(), nullptr, &len, nullptr,
                          sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0 ||
        len < kNonce + kMac)
        return std::nullopt;
    Key key(key_text);
    std::string plain(len - kNonce - kMac, '\0');
    unsigned long long got = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char*>(plain.data()), &got,
                                                   nullptr, bin.data() + kNonce, len - kNonce, nullptr, 0,
                                                   bin.data(), key.bytes) != 0)
        return std::nullopt;
    plain.resize(got);
    return plain;
}

namespace {

Reply encrypt(db::Connection&, std::span<const rt::Value> args) {
    const rt::Value& pw = arg(args, 0);
    const rt::Value& key = arg(args, 1);
    std::string password = pw.is_null() ? std::string() : pw.as_text();
    auto text = wap_encrypt(password, key.is_null() ? std::string() : key.as_text());
    // Wiped before the refusal is thrown, so this copy is cleared on both paths.
    sodium_memzero(password.data(), password.size());
    if (!text)
        throw Refusal("The password is longer than " + std::to_string(kWapPasswordMax) + " characters.");
    return Reply{{rt::Value::from_text(*text)}};
}

}  // namespace

void register_WAPEncrypt() {
    define("WAPEncrypt", encrypt);
}

}  // namespace suite::dbproc
