#include <gtest/gtest.h>
#include <openssl/crypto.h>

#include <cstdlib>

#include "TempFolder.h"
#include "platform/SaveFile.h"
#include "platform/SaveWriter.h"

namespace fw {
namespace {

// At the program's end the crypto library shuts down before the settings store and its writer go
// (it started later, so its exit handler runs first). The writer's thread then ends after the
// library: whatever the library still held for that thread was never freed, and the leak check at
// exit failed. Played in a child process, which may shut the library down for good.
TEST(SaveWriterDeathTest, ItsThreadLeavesNothingBehindWhenTheCryptoLibraryEndsFirst) {
    EXPECT_EXIT(
        {
            test::TempFolder folder;
            auto key = SealingKey::Derive("a test password, not the game's");
            if (!key) std::exit(2);
            {
                SaveWriter writer;
                SaveData data;
                data.Set("stage", int32_t(2));
                writer.Write((folder.path() / "progress.dat").string(), data, *key);
                writer.Wait();
                const auto done = writer.TakeDone();
                if (done.size() != 1 || !done.front().error.empty()) std::exit(3);
                OPENSSL_cleanup();
            }
            std::exit(0);  // the leak check runs now, and fails the exit if anything leaked
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace fw
