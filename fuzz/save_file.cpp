// Arbitrary bytes into the save-file reader, both as a sealed file and as already decrypted content.
// Neither may crash, and content that parses must serialize to bytes that parse to the same again.
//
// The seeds in fuzz/corpus/save_file/ come from this program:
//   FW_FUZZ_WRITE_SEEDS=fuzz/corpus/save_file ./build/fuzz/fuzz/fuzz_save_file

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "platform/SaveFile.h"

namespace {

// One password both seals the seeds and opens the fuzzed input, so after a change here the sealed
// seeds must be written again to keep opening.
constexpr std::string_view kPassword = "fuzzing password";

void WriteSeed(const std::filesystem::path& folder, const char* name, const std::string& bytes) {
    // Binary mode keeps newline bytes untouched, and the temporary stream closes at the end of
    // this statement, which flushes the seed.
    std::ofstream(folder / name, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

void WriteSeeds(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    fw::SaveData settings;
    settings.Set("version", int32_t(9));
    settings.Set("sound", true);
    settings.Set("zeroAngleX", -0.724487f);
    // Lies outside the 32-bit range, so this seed carries an integer that needs all of its 64-bit
    // type.
    settings.Set("askForReview_dateOfLastRequest", int64_t(-62135596800));
    settings.Set("note", std::string("text"));
    fw::SaveData scores;
    scores.SetWholeFile(fw::SaveIntDictionary{{"Wilbur", 1200}, {"Total", 1200}});
    fw::SaveData stages;
    stages.SetWholeFile(fw::SaveBoolDictionary{{"Wilbur_One", true}, {"Wilbur_Two", false}});

    WriteSeed(folder, "settings-content", settings.Serialize());
    WriteSeed(folder, "scores-content", scores.Serialize());
    WriteSeed(folder, "stages-content", stages.Serialize());
    WriteSeed(folder, "settings-sealed", fw::SaveFile::Seal(settings.Serialize(), kPassword).value());
    WriteSeed(folder, "stages-sealed", fw::SaveFile::Seal(stages.Serialize(), kPassword).value());
}

// Compares two serialized forms, not the fuzzed input: the first Serialize may write accepted
// input differently, but from then on reading and writing must reproduce the same bytes. A failed
// second read trips the check too.
void CheckFixedPoint(const fw::SaveData& data) {
    std::string bytes = data.Serialize();
    auto again = fw::SaveData::Deserialize(bytes, "again");
    fw::fuzz::Check(again && again->Serialize() == bytes);
}

}  // namespace

extern "C" void FwFuzzSetUp() {
    if (const char* folder = std::getenv("FW_FUZZ_WRITE_SEEDS")) {
        WriteSeeds(folder);
        // Ends the process before the first input, so a run that writes seeds does no fuzzing.
        std::exit(0);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (auto opened = fw::SaveFile::Decode(bytes, kPassword, "fuzzed.dat")) CheckFixedPoint(*opened);
    // The same bytes also go straight to the content parser, since few mutated inputs get through
    // Decode.
    if (auto parsed = fw::SaveData::Deserialize(bytes, "fuzzed.dat")) CheckFixedPoint(*parsed);
    return 0;
}
