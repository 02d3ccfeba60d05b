// wap_crypt.h: the password text of a mobile login, as the mobile side reads
// it: "W1:" and the URL-safe unpadded base64 of a 24-byte nonce and the
// XChaCha20-Poly1305 ciphertext of the password, under the BLAKE2b-256 of the
// key text. The nonce is the password's BLAKE2b-192 keyed by that key, so one
// password under one key always gives the same text (compare by encrypting
// again) and the text decrypts only under its key.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace suite::dbproc {

// Passwords up to this many bytes fit the 255 characters of the column.
inline constexpr size_t kWapPasswordMax = 149;

// nullopt for a password too long.
std::optional<std::string> wap_encrypt(std::string_view password, std::string_view key);
// nullopt when the text is not ours or not made under this key.
std::optional<std::string> wap_decrypt(std::string_view text, std::string_view key);

}  // namespace suite::dbproc
