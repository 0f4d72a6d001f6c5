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
// file, so a crash leaves either the old file or the new one (and perhaps the temporary, which
// RemoveLeftovers clears at the next start). Read failures are returned with a message naming the
// file; write failures with the reason alone, for the caller to name the file and say it once.
// Neither mentions the password.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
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

    // Whether a regular file (or a link to one) is at path.
    static bool Exists(const std::filesystem::path& path);
    // Whether anything at all is at path: a file, a folder, a pipe, a device, a dangling link.
    static bool Present(const std::filesystem::path& path);

    // Seals data and replaces the file atomically. A failure's message is the reason without the path
    // ("writing the temporary file failed: No space left on device"), the same for every file.
    static SaveResult<void> Write(const std::filesystem::path& path, const SaveData& data, std::string_view password);
    static SaveResult<void> Write(const std::filesystem::path& path, const SaveData& data, const SealingKey& key);
    // Reads and opens the file; the data's source is the path. Anything but a regular file is refused
    // before it is opened, so a pipe or a device in the data folder never blocks the game.
    static SaveResult<SaveData> Read(const std::filesystem::path& path, std::string_view password);

    // Renames from to to, never replacing what is at to: atomic and instant whatever the file's size,
    // and never a partial copy. For keeping an unreadable file aside.
    static SaveResult<void> MoveAside(const std::filesystem::path& from, const std::filesystem::path& to);
    // Removes the temporaries that interrupted writes of path left beside it ("<path>.tmp.XXXXXX");
    // returns how many went. Only for a folder this process holds (FolderLock): another game's
    // temporary may be in the middle of its write.
    static int RemoveLeftovers(const std::filesystem::path& path);

    // What identifies one version of a file: another write gives another stamp.
    struct Stamp {
        uint64_t device = 0, inode = 0, size = 0;
        int64_t modifiedNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    // None when nothing is at path.
    static std::optional<Stamp> StampOf(const std::filesystem::path& path);

    // Frees what sealing left in the calling thread (the crypto library's random generator for it). A
    // thread that writes saves calls it when done: the library frees a thread's state at the thread's
    // end only while the library itself is still up, and at the program's end it goes first.
    static void ReleaseThreadState();

    // The same in memory; source names the bytes in messages.
    static SaveResult<std::string> Seal(std::string_view plain, std::string_view password);
    static SaveResult<std::string> Seal(std::string_view plain, const SealingKey& key);
    static SaveResult<std::string> Open(std::string_view sealed, std::string_view password, std::string_view source);
    static SaveResult<SaveData> Decode(std::string_view sealed, std::string_view password, std::string source);
};

}  // namespace fw
