/*
 * Encrypts save data under a password and keeps it on disk so that a failed write leaves the
 * previous save in place. Writing serializes the data, seals it with AES-256-GCM and puts it in a
 * temporary file that is flushed and then renamed over the target. Reading goes the other way:
 * Read loads the bytes, Open checks the header and decrypts, and SaveData parses the result. The
 * salt and nonce travel in the file's header, so the password is all a reader needs besides the
 * file. Failures come back as messages in SaveResult.
 */
#include "platform/SaveFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/DataFolder.h"

namespace fw {
namespace {

using Key = std::array<unsigned char, 32>;

struct CipherDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Cipher = std::unique_ptr<EVP_CIPHER_CTX, CipherDeleter>;

// Wipes the key when it goes out of scope, whichever way the function returns.
struct KeyGuard {
    Key key{};
    ~KeyGuard() { OPENSSL_cleanse(key.data(), key.size()); }
};

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* Bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

// PBKDF2 with HMAC-SHA256. The same password and salt give the same key, which is how Open
// recovers the key that Seal used. The iterations make it slow by design, so a caller with several
// files to write does better to derive one SealingKey.
bool DeriveKey(std::string_view password, const unsigned char* salt, Key& key) {
    return PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), salt, int(SaveFile::kSaltSize),
                             int(SaveFile::kKeyIterations), EVP_sha256(), int(key.size()), key.data()) == 1;
}

std::string ErrnoText(int err) { return std::strerror(err); }

constexpr std::string_view kTempInfix = ".tmp.";
constexpr size_t kTempRandomChars = 6;  // mkstemp's XXXXXX

// Closes the descriptor and removes the temporary file unless the write got through.
class TempFile {
public:
    explicit TempFile(const std::filesystem::path& target)
        : path_(target.string() + std::string(kTempInfix) + std::string(kTempRandomChars, 'X')) {
        // mkstemp replaces the X's in path_ itself, so path() gives the real name afterwards. The
        // file lies beside its target, because rename cannot cross file systems.
        fd_ = ::mkstemp(path_.data());
    }
    ~TempFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!committed_) ::unlink(path_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    bool opened() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    // A write may take only part of the bytes: if 4096 of 10000 go through, the next turn offers
    // the remaining 5904. An interrupted call is repeated, and a write that makes no progress
    // counts as failure instead of looping for ever.
    bool WriteAll(std::string_view bytes) {
        while (!bytes.empty()) {
            ssize_t n = ::write(fd_, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            bytes.remove_prefix(size_t(n));
        }
        return true;
    }
    // Returns 0 or the errno of the first failure.
    int SyncAndClose() {
        // The first error is the one kept: close runs even after a failed fsync, but its errno
        // does not replace the earlier one.
        int err = ::fsync(fd_) == 0 ? 0 : errno;
        if (::close(fd_) != 0 && err == 0) err = errno;
        // Stops the destructor from closing the number again, when it might already belong to
        // another file.
        fd_ = -1;
        return err;
    }
    void Commit() { committed_ = true; }

private:
    std::string path_;
    int fd_ = -1;
    bool committed_ = false;
};

// Makes the rename itself durable; a failure here leaves a complete file either way, so it is not reported.
void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which means the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

SaveResult<void> WriteFailure(const std::string& reason) { return SaveResult<void>::Failure(reason); }

}  // namespace

// Follows symbolic links, and answers false for anything that cannot be examined as well as for a
// missing file.
bool SaveFile::Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// Asks whether the name is taken, not whether a save can be read there. lstat counts a dangling
// link as present, and errors such as a denied permission also count, so that doubt does not pass
// for a free name.
bool SaveFile::Present(const std::filesystem::path& path) {
    struct stat st {};
    // A folder that is missing, or a file where a folder should be, holds nothing.
    return ::lstat(path.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

std::optional<SaveFile::Stamp> SaveFile::StampOf(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    // The time is joined into nanoseconds: 2 s and 5 ns become 2000000005. Write puts a new file
    // in place of the old one, so the inode number changes even if size and time happen to agree.
    return Stamp{uint64_t(st.st_dev), uint64_t(st.st_ino), uint64_t(st.st_size),
                 int64_t(st.st_mtim.tv_sec) * 1000000000 + int64_t(st.st_mtim.tv_nsec)};
}

// Acts on the calling thread's OpenSSL state only, so the thread that did the work must call it
// itself.
void SaveFile::ReleaseThreadState() { OPENSSL_thread_stop(); }

SaveResult<void> SaveFile::MoveAside(const std::filesystem::path& from, const std::filesystem::path& to) {
    // The kernel checks for an existing target and renames in one step, failing with EEXIST if the
    // name is taken.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        SyncFolder(to.parent_path());
        return {};
    }
    // Copied at once, since the calls below may overwrite errno.
    int err = errno;
    // A file system without the no-replace rename: look first, then rename.
    if (err == EINVAL || err == ENOSYS) {
        if (Present(to)) {
            // Gives the fallback the same message as a refusal by the kernel.
            err = EEXIST;
        } else if (::rename(from.c_str(), to.c_str()) == 0) {
            SyncFolder(to.parent_path());
            return {};
        } else {
            err = errno;
        }
    }
    return SaveResult<void>::Failure("cannot rename it to " + to.string() + ": " + ErrnoText(err));
}

// Removes temporary files that an interrupted Write left beside this path. It cannot tell them
// from one still being written, so it must not run during a Write to the same path.
int SaveFile::RemoveLeftovers(const std::filesystem::path& path) {
    const std::string prefix = path.filename().string() + std::string(kTempInfix);
    std::error_code ec;
    int removed = 0;
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    // A folder that cannot be opened gives an empty range, so the result is 0.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // Both length and prefix must match. For "slot1.sav" the prefix "slot1.sav.tmp." has 14
        // characters, so only names of exactly 20 qualify and the save itself is left alone.
        if (name.size() != prefix.size() + kTempRandomChars || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::error_code removeError;
        if (entry.is_regular_file(removeError) && std::filesystem::remove(entry.path(), removeError)) ++removed;
    }
    return removed;
}

SaveResult<SealingKey> SealingKey::Derive(std::string_view password) {
    using R = SaveResult<SealingKey>;
    if (password.empty()) return R::Failure("no password was given");
    SealingKey key;
    // The salt is drawn anew for each derived key and kept with it, because Seal must store it in
    // the header for Open to derive the key again.
    if (RAND_bytes(key.salt_.data(), int(kSaltSize)) != 1) return R::Failure("the system gave no random bytes");
    if (!DeriveKey(password, key.salt_.data(), key.key_)) return R::Failure("the key could not be derived");
    return key;
}

// OPENSSL_cleanse rather than memset, which the optimiser may drop for memory about to be
// released.
SealingKey::~SealingKey() { OPENSSL_cleanse(key_.data(), key_.size()); }

SaveResult<std::string> SaveFile::Seal(std::string_view plain, std::string_view password) {
    auto key = SealingKey::Derive(password);
    if (!key) return SaveResult<std::string>::Failure(key.error());
    return Seal(plain, *key);
}

SaveResult<std::string> SaveFile::Seal(std::string_view plain, const SealingKey& key) {
    using R = SaveResult<std::string>;
    // Subtracting from the constant cannot wrap, whereas adding the overhead to plain.size()
    // could.
    if (plain.size() > kMaximumSize - kMinimumSize) return R::Failure("the content is too large");

    std::string out(kHeaderSize + plain.size() + kTagSize, '\0');
    unsigned char* header = Bytes(out);
    std::memcpy(header, kMagic.data(), 4);
    // Low byte first, as Open reads it: a version of 258 would be stored as 2, 1.
    header[4] = uint8_t(kFormatVersion & 0xff);
    header[5] = uint8_t(kFormatVersion >> 8);
    unsigned char* salt = header + 6;
    unsigned char* nonce = salt + kSaltSize;
    std::memcpy(salt, key.salt_.data(), kSaltSize);
    // One SealingKey may seal many files, and GCM must not see the same nonce twice under one key,
    // so each call draws a new one.
    if (RAND_bytes(nonce, int(kNonceSize)) != 1) return R::Failure("the system gave no random bytes");

    Cipher ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    unsigned char* body = header + kHeaderSize;
    // The order matters: the cipher is chosen first, then the nonce length, and only then are key
    // and nonce set. The header goes in with no output buffer, as data that is authenticated but
    // not encrypted, so a changed version, salt or nonce fails the check too. The tag exists only
    // after the final step and is stored behind the body.
    bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, int(kNonceSize), nullptr) == 1 &&
              EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.key_.data(), nonce) == 1 &&
              EVP_EncryptUpdate(ctx.get(), nullptr, &len, header, int(kHeaderSize)) == 1 &&
              EVP_EncryptUpdate(ctx.get(), body, &len, Bytes(plain), int(plain.size())) == 1 &&
              EVP_EncryptFinal_ex(ctx.get(), body + len, &len) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, int(kTagSize), body + plain.size()) == 1;
    if (!ok) return R::Failure("the encryption failed");
    return out;
}

SaveResult<std::string> SaveFile::Open(std::string_view sealed, std::string_view password, std::string_view source) {
    using R = SaveResult<std::string>;
    const std::string name(source);
    if (sealed.empty()) return R::Failure(name + " is empty");
    // Compares only as many bytes as there are, so a file cut down to "FW" passes here and is
    // reported as truncated below, not as foreign.
    if (sealed.substr(0, kMagic.size()) != kMagic.substr(0, std::min(sealed.size(), kMagic.size()))) {
        return R::Failure(name + " is not a save file of this game (its first bytes are not \"FWSV\")");
    }
    if (sealed.size() < kMagic.size() + 2) {
        return R::Failure(name + " is truncated: " + std::to_string(sealed.size()) + " bytes");
    }
    const unsigned char* header = Bytes(sealed);
    unsigned version = unsigned(header[4]) | unsigned(header[5]) << 8;
    // Tested before the minimum size, so a short file of another version is reported by its
    // version.
    if (version != kFormatVersion) {
        return R::Failure(name + " has save format version " + std::to_string(version) + "; this game reads version " +
                          std::to_string(kFormatVersion));
    }
    if (sealed.size() < kMinimumSize) {
        return R::Failure(name + " is truncated: " + std::to_string(sealed.size()) + " bytes, a save file holds at least " +
                          std::to_string(kMinimumSize));
    }
    if (sealed.size() > kMaximumSize) {
        return R::Failure(name + " is too large to be a save file (" + std::to_string(sealed.size()) + " bytes)");
    }
    // Like the checks above, this comes before the slow key derivation.
    if (password.empty()) return R::Failure(name + " cannot be opened: no password was given");

    const unsigned char* salt = header + 6;
    const unsigned char* nonce = salt + kSaltSize;
    const unsigned char* body = header + kHeaderSize;
    // Cannot wrap, thanks to the minimum size check. Zero is allowed and means an empty content.
    size_t bodySize = sealed.size() - kMinimumSize;
    // The tag is only read by OpenSSL, but its ctrl takes a non-const pointer.
    std::array<unsigned char, kTagSize> tag;
    std::memcpy(tag.data(), body + bodySize, kTagSize);

    KeyGuard key;
    if (!DeriveKey(password, salt, key.key)) return R::Failure(name + " cannot be opened: the key could not be derived");
    std::string plain(bodySize, '\0');
    Cipher ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    // Mirrors the steps in Seal. The expected tag must be set before the final step, which
    // compares it; until that succeeds, the decrypted bytes are unverified.
    bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, int(kNonceSize), nullptr) == 1 &&
              EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.key.data(), nonce) == 1 &&
              EVP_DecryptUpdate(ctx.get(), nullptr, &len, header, int(kHeaderSize)) == 1 &&
              EVP_DecryptUpdate(ctx.get(), Bytes(plain), &len, body, int(bodySize)) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, int(kTagSize), tag.data()) == 1 &&
              EVP_DecryptFinal_ex(ctx.get(), Bytes(plain) + len, &len) == 1;
    if (!ok) {
        // The unverified text is wiped and not handed out.
        OPENSSL_cleanse(plain.data(), plain.size());
        return R::Failure(name + " failed its integrity check: the password is wrong, or the file was damaged, "
                                 "cut short or altered");
    }
    return plain;
}

SaveResult<SaveData> SaveFile::Decode(std::string_view sealed, std::string_view password, std::string source) {
    // Open only views source, which leaves it intact for the move into Deserialize.
    auto plain = Open(sealed, password, source);
    if (!plain) return SaveResult<SaveData>::Failure(plain.error());
    return SaveData::Deserialize(*plain, std::move(source));
}

SaveResult<void> SaveFile::Write(const std::filesystem::path& path, const SaveData& data, std::string_view password) {
    auto key = SealingKey::Derive(password);
    if (!key) return WriteFailure(key.error());
    return Write(path, data, *key);
}

SaveResult<void> SaveFile::Write(const std::filesystem::path& path, const SaveData& data, const SealingKey& key) {
    // Sealed before any file is made, so a failed encryption does not touch the folder.
    auto sealed = Seal(data.Serialize(), key);
    if (!sealed) return WriteFailure(sealed.error());

    TempFile temp(path);
    if (!temp.opened()) return WriteFailure("cannot create a temporary file: " + ErrnoText(errno));
    if (!temp.WriteAll(*sealed)) return WriteFailure("writing the temporary file failed: " + ErrnoText(errno));
    // Flushed before the rename; otherwise a power cut could leave the save's name on a file whose
    // content never reached the disk.
    if (int err = temp.SyncAndClose()) return WriteFailure("flushing the temporary file failed: " + ErrnoText(err));
    if (::rename(temp.path().c_str(), path.c_str()) != 0) {
        return WriteFailure("cannot rename the temporary file over the save: " + ErrnoText(errno));
    }
    // The temporary name is gone after the rename, so the destructor has nothing left to remove.
    // On each earlier return it still cleans up.
    temp.Commit();
    SyncFolder(path.parent_path());
    DataFolder::Persist();
    return {};
}

SaveResult<SaveData> SaveFile::Read(const std::filesystem::path& path, std::string_view password) {
    using R = SaveResult<SaveData>;
    const std::string name = path.string();
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return R::Failure(name + " cannot be read: " + ErrnoText(errno));
    if (!S_ISREG(st.st_mode)) return R::Failure(name + " cannot be read: it is not a regular file");
    // Non-blocking in case it was swapped for a pipe since: opening a pipe's reading end waits for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return R::Failure(name + " cannot be read: " + ErrnoText(errno));
    // Asks again through the open descriptor, since the path may lead to something else than it
    // did at the first stat.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return R::Failure(name + " cannot be read: it is not a regular file");
    }
    if (size_t(st.st_size) > kMaximumSize) {
        ::close(fd);
        return R::Failure(name + " is too large to be a save file (" + std::to_string(st.st_size) + " bytes)");
    }
    std::string bytes;
    bytes.reserve(size_t(st.st_size));
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // close may change errno, so the read's error is saved first.
            int err = errno;
            ::close(fd);
            return R::Failure(name + " cannot be read: " + ErrnoText(err));
        }
        if (n == 0) break;
        bytes.append(buffer, size_t(n));
        // The file may have grown since fstat, so the limit is also applied to what has really
        // been read.
        if (bytes.size() > kMaximumSize) {
            ::close(fd);
            return R::Failure(name + " is too large to be a save file");
        }
    }
    ::close(fd);
    return Decode(bytes, password, name);
}

}  // namespace fw
