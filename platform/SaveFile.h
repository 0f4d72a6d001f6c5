#pragma once
// Save files on disk: a SaveData sealed with AES-256-GCM under a password.
//
// File layout: "FWSV", u16 format version (1), 16-byte salt, 12-byte nonce, the encrypted SaveData, the
// 16-byte GCM tag. The key is PBKDF2-HMAC-SHA256(password, salt, kKeyIterations). Salt and nonce are
// fresh for every write; the header is authenticated with the content, so any change to the file, a
// wrong password, a cut or a foreign file is a read failure, never data.
//
// kKeyIterations = 4096 keeps one key derivation near 1.3 ms on a desktop core (a few ms on a phone).
// The game rewrites four files on every settings change, so it derives one SealingKey for the run. The password is built into the game, so the
// encryption keeps casual editors out and detects damage; more iterations would buy no real secrecy.
// The count is fixed by the format version: a different count is a new version.
//
// A write goes to a temporary file in the same folder, which is flushed to disk and renamed over the old
// file, so a crash leaves either the old file or the new one. Write failures are logged here; read
// failures are returned to the caller with a message naming the file. Neither mentions the password.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/SaveData.h"
#include "platform/SaveResult.h"

namespace fw {

// A key derived once from a password with one random salt, for sealing many files: the derivation is
// the slow part of a write, and each file still gets a nonce of its own. Wiped when destroyed.
class SealingKey {
public:
    static constexpr size_t kSaltSize = 16;
    static SaveResult<SealingKey> Derive(std::string_view password);
    SealingKey(const SealingKey& other) = default;
    SealingKey& operator=(const SealingKey& other) = default;
    ~SealingKey();

private:
    SealingKey() = default;
    friend class SaveFile;
    std::array<unsigned char, kSaltSize> salt_{};
    std::array<unsigned char, 32> key_{};
};

class SaveFile {
public:
    static constexpr std::string_view kMagic = "FWSV";
    static constexpr uint16_t kFormatVersion = 1;
    static constexpr uint32_t kKeyIterations = 4096;
    static constexpr size_t kSaltSize = SealingKey::kSaltSize;
    static constexpr size_t kNonceSize = 12;
    static constexpr size_t kTagSize = 16;
    static constexpr size_t kHeaderSize = 4 + 2 + kSaltSize + kNonceSize;
    static constexpr size_t kMinimumSize = kHeaderSize + kTagSize;
    // Larger files are refused unread: a real save is a few kilobytes.
    static constexpr size_t kMaximumSize = 16u << 20;

    // Whether a file exists at path (a folder does not count).
    static bool Exists(const std::filesystem::path& path);

    // Seals data and replaces the file atomically.
    static SaveResult<void> Write(const std::filesystem::path& path, const SaveData& data, std::string_view password);
    static SaveResult<void> Write(const std::filesystem::path& path, const SaveData& data, const SealingKey& key);
    // Reads and opens the file; the data's source is the path.
    static SaveResult<SaveData> Read(const std::filesystem::path& path, std::string_view password);

    // The same in memory; source names the bytes in messages.
    static SaveResult<std::string> Seal(std::string_view plain, std::string_view password);
    static SaveResult<std::string> Seal(std::string_view plain, const SealingKey& key);
    static SaveResult<std::string> Open(std::string_view sealed, std::string_view password, std::string_view source);
    static SaveResult<SaveData> Decode(std::string_view sealed, std::string_view password, std::string source);
};

}  // namespace fw
