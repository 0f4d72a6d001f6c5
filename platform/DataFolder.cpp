/*
 * Holds one folder path for the whole process, guarded by a mutex. Set only stores a tidied path
 * and clears the ready flag; the next Path fills in the default if needed and creates the folder.
 */
#include "platform/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "platform/Log.h"

namespace fw {
namespace {

struct State {
    std::mutex mutex;
    std::filesystem::path path;  // empty: the default
    bool ready = false;          // created (or its failure logged) since the last Set
};

State& GetState() {
    static State state;
    return state;
}

std::filesystem::path HomeFolder() {
    // An empty HOME counts as unset, and the user's entry in the password database is tried next.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return {};
}

}  // namespace

std::filesystem::path DataFolder::Default() {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return std::filesystem::path(xdg) / "fletchwin";
    }
    auto home = HomeFolder();
    if (!home.empty()) return home / ".local" / "share" / "fletchwin";
    std::error_code ec;
    auto temp = std::filesystem::temp_directory_path(ec);
    return (ec ? std::filesystem::path("/tmp") : temp) / "fletchwin";
}

std::filesystem::path DataFolder::Path() {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    if (s.path.empty()) s.path = Default();
    if (!s.ready) {
        // Set before the attempt, so a failure is neither retried nor logged again until the next
        // Set. The path is returned even then.
        s.ready = true;
        std::error_code ec;
        std::filesystem::create_directories(s.path, ec);
        if (ec || !std::filesystem::is_directory(s.path)) {
            Log::Error("Cannot create the data folder " + s.path.string() + ": " +
                       (ec ? ec.message() : std::string("a file of that name is in the way")) +
                       "; settings and progress will not be saved");
        }
    }
    return s.path;
}

void DataFolder::Set(std::filesystem::path path) {
    std::error_code ec;
    if (!path.empty() && path.is_relative()) {
        auto absolute = std::filesystem::absolute(path, ec);
        if (!ec) path = absolute;
    }
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    // Normalising keeps a trailing slash: "/a/../b/" becomes "/b/", which has no file name, and
    // its parent path is "/b". The root has no file name either but must stay as it is.
    s.path = path.lexically_normal();
    if (!s.path.empty() && !s.path.has_filename() && s.path != s.path.root_path()) {
        s.path = s.path.parent_path();  // "dir/" names the same folder as "dir"
    }
    s.ready = false;
}

}  // namespace fw
