#pragma once
// The content of one save file: typed values under string tags, or one whole dictionary as the file's
// single untagged value. Serialize gives the bytes that SaveFile encrypts; Deserialize checks every
// length and type before it trusts them, so any byte string either parses or yields a message.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/SaveResult.h"

namespace fw {

using SaveIntDictionary = std::map<std::string, int32_t, std::less<>>;
using SaveBoolDictionary = std::map<std::string, bool, std::less<>>;
// The order of the alternatives is the on-disk type code minus one: never reorder, only append.
using SaveValue = std::variant<bool, int32_t, float, int64_t, std::string, SaveIntDictionary, SaveBoolDictionary>;

template <typename T, typename V = SaveValue>
struct IsSaveType;
template <typename T, typename... Alts>
struct IsSaveType<T, std::variant<Alts...>> : std::bool_constant<(std::is_same_v<T, Alts> || ...)> {};

class SaveData {
public:
    // The tag of a file's single untagged value.
    static constexpr std::string_view kWholeFileTag = "";

    SaveData() = default;
    // source names the file in messages.
    explicit SaveData(std::string source) : source_(std::move(source)) {}

    const std::string& source() const { return source_; }
    void SetSource(std::string source) { source_ = std::move(source); }

    // Stores a value under a tag, replacing what was there.
    template <typename T>
    void Set(std::string_view tag, T value) {
        static_assert(IsSaveType<T>::value, "a save file holds bool, int32_t, float, int64_t, string or a dictionary");
        Put(tag, SaveValue(std::in_place_type<T>, std::move(value)));
    }
    void Set(std::string_view tag, const char* value) { Set(tag, std::string(value)); }
    bool Has(std::string_view tag) const { return values_.find(tag) != values_.end(); }
    // The value under a tag; a message naming the tag and the file when it is missing or of another type.
    template <typename T>
    SaveResult<T> Get(std::string_view tag) const {
        static_assert(IsSaveType<T>::value, "a save file holds bool, int32_t, float, int64_t, string or a dictionary");
        auto it = values_.find(tag);
        if (it == values_.end()) return SaveResult<T>::Failure(MissingMessage(tag));
        if (const T* v = std::get_if<T>(&it->second)) return *v;
        return SaveResult<T>::Failure(WrongTypeMessage(tag, it->second, SaveValue(std::in_place_type<T>)));
    }

    // A whole dictionary as the file's single value: replaces everything else in it.
    template <typename Dictionary>
    void SetWholeFile(Dictionary dictionary) {
        values_.clear();
        Set(kWholeFileTag, std::move(dictionary));
    }
    template <typename Dictionary>
    SaveResult<Dictionary> GetWholeFile() const {
        return Get<Dictionary>(kWholeFileTag);
    }

    size_t size() const { return values_.size(); }
    bool empty() const { return values_.empty(); }
    const std::map<std::string, SaveValue, std::less<>>& values() const { return values_; }

    std::string Serialize() const;
    static SaveResult<SaveData> Deserialize(std::string_view bytes, std::string source);

    // "32-bit integer", "string", ... for messages.
    static const char* TypeName(const SaveValue& value);

private:
    void Put(std::string_view tag, SaveValue value);
    std::string MissingMessage(std::string_view tag) const;
    std::string WrongTypeMessage(std::string_view tag, const SaveValue& found, const SaveValue& wanted) const;

    std::string source_;
    std::map<std::string, SaveValue, std::less<>> values_;
};

}  // namespace fw
