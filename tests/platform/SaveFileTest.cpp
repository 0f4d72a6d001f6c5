/*
 * Checks that typed save values survive being written to an encrypted file and read back, and that
 * bad input ends in an error text instead of data or a hang. Data flows from SaveData through
 * Write, or from raw bytes through Seal, into magic, version, salt, nonce, content and tag, and
 * back through Read or Decode with the password. Each test gets its own temporary folder and log
 * capture, so it can count the files left behind and see that failures are returned, not logged.
 * The later tests treat the save as a file on disk that is replaced, moved aside or stamped.
 */
#include "platform/SaveFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <limits>

#include "TempFolder.h"
#include "platform/Log.h"

namespace fw {
namespace {

using test::FinishesWithoutWaitingOn;
using test::MakePipe;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

constexpr std::string_view kPassword = "correct horse battery st";

class SaveFileTest : public ::testing::Test {
protected:
    std::filesystem::path File(const std::string& name = "save.dat") const { return folder / name; }

    // Writes data and expects the write to succeed.
    void WriteOk(const std::filesystem::path& path, const SaveData& data) {
        auto written = SaveFile::Write(path, data, kPassword);
        ASSERT_TRUE(written) << written.error();
    }

    TempFolder folder;
    LogCapture log;
};

TEST_F(SaveFileTest, EveryTypedValueRoundTrips) {
    // The values sit on the edges of their types: both integer limits, the smallest denormal,
    // infinity, an empty tag, an empty dictionary and a text with a NUL inside. That text needs
    // its length given, or it would end after the a.
    const std::pair<std::string, SaveValue> values[] = {
        {"yes", true},
        {"no", false},
        {"int", int32_t(-123456)},
        {"intMin", std::numeric_limits<int32_t>::min()},
        {"intMax", std::numeric_limits<int32_t>::max()},
        {"float", -0.724487f},
        {"floatTiny", std::numeric_limits<float>::denorm_min()},
        {"floatHuge", std::numeric_limits<float>::infinity()},
        {"long", int64_t(-62135596800)},
        {"longMin", std::numeric_limits<int64_t>::min()},
        {"longMax", std::numeric_limits<int64_t>::max()},
        {"text", std::string("Grüße, \"archer\"\n")},
        {"textWithNul", std::string("a\0b", 3)},
        {"emptyText", std::string()},
        {"", std::string("the untagged value")},
        {"ints", SaveIntDictionary{{"Wilbur", 1200}, {"Total", -5}, {"", 0}}},
        {"bools", SaveBoolDictionary{{"Wilbur_One", true}, {"Leonard_Two", false}}},
        {"emptyInts", SaveIntDictionary{}},
    };
    SaveData data;
    // The visit passes Set each value in its own type, so bool, int32_t and int64_t entries are
    // stored as what they are and not as one common type.
    for (auto& [tag, value] : values) std::visit([&](auto& v) { data.Set(tag, v); }, value);
    WriteOk(File(), data);

    auto read = SaveFile::Read(File(), kPassword);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->size(), std::size(values));
    EXPECT_EQ(read->source(), File().string());
    for (auto& [tag, value] : values) {
        ASSERT_TRUE(read->Has(tag)) << tag;
        // Comparing the variants compares the held type as well as the value, so a 32-bit integer
        // that came back as a 64-bit one would fail.
        EXPECT_EQ(read->values().at(tag), value) << tag;
    }
    EXPECT_EQ(read->Get<std::string>("textWithNul").value(), std::string("a\0b", 3));
}

TEST_F(SaveFileTest, AWholeDictionaryIsTheFilesOnlyValue) {
    SaveData data;
    data.Set("left over", int32_t(3));
    // Setting the whole file discards the entry made before it, which is why the size read back is
    // 1 and not 2.
    data.SetWholeFile(SaveBoolDictionary{{"Bjorn_One", true}, {"Bjorn_Two", false}});
    WriteOk(File(), data);

    auto read = SaveFile::Read(File(), kPassword);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->size(), 1u);
    auto dictionary = read->GetWholeFile<SaveBoolDictionary>();
    ASSERT_TRUE(dictionary) << dictionary.error();
    EXPECT_EQ(*dictionary, (SaveBoolDictionary{{"Bjorn_One", true}, {"Bjorn_Two", false}}));

    // Asking for the other kind of dictionary names both kinds and the file.
    auto ints = read->GetWholeFile<SaveIntDictionary>();
    ASSERT_FALSE(ints);
    EXPECT_NE(ints.error().find("string-to-yes/no dictionary"), std::string::npos) << ints.error();
    EXPECT_NE(ints.error().find(File().string()), std::string::npos) << ints.error();
}

TEST_F(SaveFileTest, ASetReplacesAndAMissingOrOtherTypedTagIsAMessage) {
    SaveData data("settings.dat");
    data.Set("music", true);
    // A second Set on the same tag replaces the first, so the three calls leave two entries.
    data.Set("music", false);
    data.Set("newsIndex", int32_t(4));
    EXPECT_EQ(data.size(), 2u);
    // The call to value() matters: the result itself converts to true when the tag is present,
    // whatever the stored bool is.
    EXPECT_FALSE(data.Get<bool>("music").value());
    EXPECT_TRUE(data.Has("newsIndex"));
    EXPECT_FALSE(data.Has("sound"));

    auto missing = data.Get<bool>("sound");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), "the tag \"sound\" is missing in settings.dat");
    // Get does not convert between number types: a stored integer asked for as a float is an error
    // that names both types.
    auto wrongType = data.Get<float>("newsIndex");
    ASSERT_FALSE(wrongType);
    EXPECT_EQ(wrongType.error(), "the tag \"newsIndex\" in settings.dat holds a 32-bit integer, not a float");
}

TEST_F(SaveFileTest, EveryWriteUsesAFreshSaltAndNonce) {
    SaveData data;
    data.Set("sound", true);
    WriteOk(File("a.dat"), data);
    WriteOk(File("b.dat"), data);
    std::string a = ReadBytes(File("a.dat")), b = ReadBytes(File("b.dat"));
    // The data is the same, so the lengths must match, and the two files can differ only because
    // of the salt and the nonce.
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(a.substr(0, 6), b.substr(0, 6));  // magic and version
    EXPECT_NE(a.substr(6, SaveFile::kSaltSize), b.substr(6, SaveFile::kSaltSize));
    EXPECT_NE(a.substr(6 + SaveFile::kSaltSize, SaveFile::kNonceSize), b.substr(6 + SaveFile::kSaltSize, SaveFile::kNonceSize));
    EXPECT_EQ(a.find("sound"), std::string::npos);  // the tags are not in the clear
}

TEST_F(SaveFileTest, AKeptSealingKeySharesItsSaltButNeverANonceAndReadsBackWithThePassword) {
    // The salt is settled when the key is derived, not at each write, so both files below carry
    // the same one.
    auto key = SealingKey::Derive(kPassword);
    ASSERT_TRUE(key) << key.error();
    SaveData data;
    data.Set("stagesPlayed", int32_t(12));
    for (const char* name : {"a.dat", "b.dat"}) ASSERT_TRUE(SaveFile::Write(File(name), data, *key));
    const std::string a = ReadBytes(File("a.dat")), b = ReadBytes(File("b.dat"));
    EXPECT_EQ(a.substr(6, SaveFile::kSaltSize), b.substr(6, SaveFile::kSaltSize));
    // With key and salt shared, only a new nonce keeps equal data from sealing to equal bytes, and
    // a nonce must not repeat under one key.
    EXPECT_NE(a.substr(6 + SaveFile::kSaltSize, SaveFile::kNonceSize), b.substr(6 + SaveFile::kSaltSize, SaveFile::kNonceSize));
    EXPECT_NE(a, b);
    // A reader knows only the password: the salt in the file is all it needs.
    auto back = SaveFile::Read(File("b.dat"), kPassword);
    ASSERT_TRUE(back) << back.error();
    auto played = back->Get<int32_t>("stagesPlayed");
    ASSERT_TRUE(played);
    EXPECT_EQ(*played, 12);
    EXPECT_FALSE(SaveFile::Read(File("a.dat"), "another password"));
    EXPECT_FALSE(SealingKey::Derive(""));
}

// One way to spoil a good file: apply gets the good bytes and returns the damaged ones. The name
// also goes into the file's name and the trace.
struct Damage {
    const char* name;
    std::function<std::string(std::string)> apply;
    const char* expected;  // part of the message
};

// Works on its own copy, so the good bytes stay intact for the next case; at must be below the
// size. Flipping the lowest bit always changes the byte: a version byte of 1 becomes 0, the number
// the message then reports.
std::string Flip(std::string s, size_t at) {
    s[at] = char(s[at] ^ 0x01);
    return s;
}

TEST_F(SaveFileTest, DamagedTruncatedEmptyAndForeignFilesAreReadFailures) {
    SaveData data;
    data.Set("isTiltControl", false);
    data.Set("zeroAngleX", 0.25f);
    WriteOk(File("good.dat"), data);
    const std::string good = ReadBytes(File("good.dat"));
    // Offsets into the good file: magic and version take 6 bytes, then come salt and nonce, the
    // content starts after the header, and the tag is the last kTagSize bytes.
    const size_t salt = 6, nonce = salt + SaveFile::kSaltSize, body = SaveFile::kHeaderSize;
    const size_t tag = good.size() - SaveFile::kTagSize;

    // The expected texts show the order of the checks. The foreign text has 19 bytes, fewer than
    // the 20 that count as truncated, yet it is reported as foreign, so a wrong magic wins over a
    // short length. Changes behind the version, including one byte more or less, end at the
    // integrity check.
    const Damage damages[] = {
        {"magic flipped", [](std::string s) { return Flip(s, 0); }, "is not a save file of this game"},
        {"version flipped", [](std::string s) { return Flip(s, 4); }, "has save format version 0; this game reads version 1"},
        {"salt flipped", [&](std::string s) { return Flip(s, salt + 3); }, "failed its integrity check"},
        {"nonce flipped", [&](std::string s) { return Flip(s, nonce); }, "failed its integrity check"},
        {"content flipped", [&](std::string s) { return Flip(s, body + 2); }, "failed its integrity check"},
        {"tag flipped", [&](std::string s) { return Flip(s, tag + 15); }, "failed its integrity check"},
        {"last byte cut", [](std::string s) { return s.substr(0, s.size() - 1); }, "failed its integrity check"},
        {"a byte added", [](std::string s) { return s + "x"; }, "failed its integrity check"},
        {"cut inside the magic", [](std::string s) { return s.substr(0, 3); }, "is truncated: 3 bytes"},
        {"cut inside the header", [](std::string s) { return s.substr(0, 20); }, "is truncated: 20 bytes"},
        {"empty", [](std::string) { return std::string(); }, "is empty"},
        {"foreign", [](std::string) { return std::string("[settings]\nsound=1\n"); }, "is not a save file of this game"},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        auto path = File(std::string("damaged-") + d.name);
        WriteBytes(path, d.apply(good));
        auto read = SaveFile::Read(path, kPassword);
        ASSERT_FALSE(read);
        EXPECT_NE(read.error().find(path.string()), std::string::npos) << read.error();
        EXPECT_NE(read.error().find(d.expected), std::string::npos) << read.error();
    }

    auto wrongPassword = SaveFile::Read(File("good.dat"), "another password");
    ASSERT_FALSE(wrongPassword);
    EXPECT_NE(wrongPassword.error().find("the password is wrong"), std::string::npos) << wrongPassword.error();

    auto missing = SaveFile::Read(File("missing.dat"), kPassword);
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("missing.dat cannot be read: No such file or directory"), std::string::npos)
        << missing.error();

    // Reads report; they do not log, and nothing ever shows the password.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(wrongPassword.error().find(kPassword), std::string::npos);
}

// Content that decrypts but does not parse: a sealed blob of hand-made bytes.
TEST_F(SaveFileTest, MalformedContentIsDamagedNeverData) {
    // Copies the four bytes in the machine's own order; the good file at the end of the test shows
    // that the reader takes them that way.
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    // One entry is a type byte, the tag's length, the tag and the raw value. With the leading
    // count, a single yes/no entry tagged sound takes 4 + 1 + 4 + 5 + 1 = 15 bytes.
    auto entry = [&](uint8_t type, const std::string& tag, const std::string& value) {
        return std::string(1, char(type)) + u32(uint32_t(tag.size())) + tag + value;
    };
    // Several cases promise more than the bytes hold: 1000 entries where one follows, a tag of 100
    // bytes where 5 follow, or 4294967295 dictionary entries with none behind them. A reader has
    // to measure such numbers against what is left before it reads or allocates by them.
    const std::pair<const char*, std::string> cases[] = {
        {"nothing at all", ""},
        {"yes/no value 2", u32(1) + entry(1, "sound", "\x02")},
        {"unknown type", u32(1) + entry(9, "sound", "\x01")},
        {"count beyond the end", u32(1000) + entry(1, "sound", "\x01")},
        {"tag length beyond the end", u32(1) + std::string(1, '\x01') + u32(100) + "sound"},
        {"cut inside a value", u32(1) + entry(4, "date", "\x01\x02\x03")},
        {"tag twice", u32(2) + entry(1, "sound", "\x01") + entry(1, "sound", "\x00")},
        {"stray bytes", u32(1) + entry(1, "sound", "\x01") + "junk"},
        {"dictionary key twice", u32(1) + entry(6, "", u32(2) + u32(1) + "a" + u32(5) + u32(1) + "a" + u32(6))},
        {"huge dictionary count", u32(1) + entry(7, "", u32(0xffffffffu))},
    };
    for (auto& [name, plain] : cases) {
        SCOPED_TRACE(name);
        // Sealing the bytes directly gives them a valid tag, so Decode gets past the integrity
        // check and the parser itself has to refuse them.
        auto sealed = SaveFile::Seal(plain, kPassword);
        ASSERT_TRUE(sealed) << sealed.error();
        auto decoded = SaveFile::Decode(*sealed, kPassword, "hand-made.dat");
        ASSERT_FALSE(decoded);
        // rfind with position 0 can match only at the start, so this compares the beginning of the
        // message and leaves the reason after it open.
        EXPECT_EQ(decoded.error().rfind("hand-made.dat is damaged: ", 0), 0u) << decoded.error();
    }
    // The same helpers build a good file, so the cases above fail for the reason they name.
    auto sealed = SaveFile::Seal(u32(1) + entry(1, "sound", "\x01"), kPassword);
    auto decoded = SaveFile::Decode(*sealed, kPassword, "hand-made.dat");
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_TRUE(decoded->Get<bool>("sound").value());
}

TEST_F(SaveFileTest, AWriteReplacesTheFileAndLeavesNoTemporaryFile) {
    SaveData data;
    data.Set("newsIndex", int32_t(1));
    WriteOk(File(), data);
    data.Set("newsIndex", int32_t(2));
    WriteOk(File(), data);
    EXPECT_EQ(SaveFile::Read(File(), kPassword)->Get<int32_t>("newsIndex").value(), 2);

    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(folder.path())) {
        ++entries;
        EXPECT_EQ(e.path().filename(), "save.dat");
    }
    EXPECT_EQ(entries, 1);
    // Other users of the machine must have no read permission on the finished save.
    EXPECT_EQ(std::filesystem::status(File()).permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::none);
}

TEST_F(SaveFileTest, AFailedWriteSaysWhyKeepsWhatWasThereAndLeavesNoTemporaryFile) {
    // A folder where the file should be: the rename fails after the temporary file was written.
    std::filesystem::create_directory(File("taken.dat"));
    SaveData data;
    data.Set("sound", true);
    auto written = SaveFile::Write(File("taken.dat"), data, kPassword);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error(), "cannot rename the temporary file over the save: Is a directory");
    EXPECT_TRUE(std::filesystem::is_directory(File("taken.dat")));

    // The reason is the same whichever file it was, so that a caller can say it once.
    auto missingFolder = SaveFile::Write(folder / "no/such/folder/save.dat", data, kPassword);
    auto otherFile = SaveFile::Write(folder / "no/such/folder/other.dat", data, kPassword);
    ASSERT_FALSE(missingFolder);
    EXPECT_EQ(missingFolder.error(), "cannot create a temporary file: No such file or directory");
    EXPECT_EQ(otherFile.error(), missingFolder.error());
    EXPECT_TRUE(log.lines().empty()) << "the caller reports";

    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(folder.path())) ++entries;
    EXPECT_EQ(entries, 1);  // only the folder in the way
}

TEST_F(SaveFileTest, APipeADeviceOrAFolderIsRefusedWithoutWaitingOnIt) {
    // Opening a pipe for reading normally blocks until a writer comes, and /dev/zero never reaches
    // an end, so Read must learn the kind of file without waiting for content.
    MakePipe(File("pipe.dat"));
    std::filesystem::create_symlink("/dev/zero", File("zero.dat"));
    std::filesystem::create_directory(File("folder.dat"));
    std::filesystem::create_symlink(File("nowhere"), File("dangling.dat"));
    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"pipe.dat", "cannot be read: it is not a regular file"},
        {"zero.dat", "cannot be read: it is not a regular file"},
        {"folder.dat", "cannot be read: it is not a regular file"},
        {"dangling.dat", "cannot be read: No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_TRUE(FinishesWithoutWaitingOn(File("pipe.dat"), [&] {
            auto read = SaveFile::Read(File(c.name), kPassword);
            error = read ? std::string() : read.error();
        }));
        EXPECT_NE(error.find(File(c.name).string() + " " + c.message), std::string::npos) << error;
        // Exists and Present differ here: Exists is false for what is not a regular file, while
        // Present is true for whatever has that name, even a link whose target is missing.
        EXPECT_FALSE(SaveFile::Exists(File(c.name)));
        EXPECT_TRUE(SaveFile::Present(File(c.name)));
    }
    EXPECT_FALSE(SaveFile::Present(File("missing.dat")));
    EXPECT_FALSE(SaveFile::Present(File("dangling.dat/below")));
}

TEST_F(SaveFileTest, MovingAsideIsARenameThatNeverReplaces) {
    // A large sparse file goes aside whole and at once: the same file under its new name.
    {
        std::ofstream(File("big.dat")).put('x');
        // 2 << 30 is 2147483648 bytes, one more than a 32-bit int holds, hence the cast before the
        // shift. The stream above is a temporary and has closed the file by now.
        std::filesystem::resize_file(File("big.dat"), uintmax_t(2) << 30);
    }
    const auto before = SaveFile::StampOf(File("big.dat"));
    ASSERT_TRUE(before);
    ASSERT_TRUE(SaveFile::MoveAside(File("big.dat"), File("big.dat.aside")));
    EXPECT_FALSE(SaveFile::Present(File("big.dat")));
    const auto after = SaveFile::StampOf(File("big.dat.aside"));
    ASSERT_TRUE(after);
    // The same inode shows that the file was renamed and not copied, so no content had to be
    // moved.
    EXPECT_EQ(after->inode, before->inode);
    EXPECT_EQ(after->size, uint64_t(2) << 30);

    WriteBytes(File("a.dat"), "new");
    WriteBytes(File("b.dat"), "kept");
    // A plain rename would silently replace b.dat; MoveAside must refuse and leave both files as
    // they were.
    auto refused = SaveFile::MoveAside(File("a.dat"), File("b.dat"));
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find("File exists"), std::string::npos) << refused.error();
    EXPECT_EQ(ReadBytes(File("b.dat")), "kept");
    EXPECT_EQ(ReadBytes(File("a.dat")), "new");
}

TEST_F(SaveFileTest, TheLeftoversOfInterruptedWritesAreRemovedAndNothingElse) {
    const char* leftovers[] = {"save.dat.tmp.AbC123", "save.dat.tmp.zz0000"};
    // Leftovers are save.dat.tmp. plus exactly six characters. These names miss that: the save
    // itself, endings of eight and five characters, another save's temporary file and a copy kept
    // as damaged.
    const char* others[] = {"save.dat", "save.dat.tmp.toolong1", "save.dat.tmp.short", "other.dat.tmp.AbC123",
                            "save.dat.damaged-20270101-000000"};
    for (const char* name : leftovers) WriteBytes(File(name), "half a save");
    for (const char* name : others) WriteBytes(File(name), "keep");
    EXPECT_EQ(SaveFile::RemoveLeftovers(File("save.dat")), 2);
    for (const char* name : leftovers) EXPECT_FALSE(SaveFile::Present(File(name))) << name;
    for (const char* name : others) EXPECT_TRUE(SaveFile::Present(File(name))) << name;
}

TEST_F(SaveFileTest, AStampChangesWithEveryWrite) {
    SaveData data;
    WriteOk(File(), data);
    const auto first = SaveFile::StampOf(File());
    EXPECT_EQ(SaveFile::StampOf(File()), first);
    // The same data gives a file of the same size, so the stamp has to change through something
    // other than the size.
    WriteOk(File(), data);
    EXPECT_NE(SaveFile::StampOf(File()), first);
    EXPECT_FALSE(SaveFile::StampOf(File("missing.dat")));
}

TEST_F(SaveFileTest, AnEmptyPasswordIsRefused) {
    SaveData data;
    auto written = SaveFile::Write(File(), data, "");
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().find("no password"), std::string::npos);
    EXPECT_FALSE(SaveFile::Exists(File()));
}

}  // namespace
}  // namespace fw
