/*
 * Turns tagged values into a compact byte string and back. Serialize walks the sorted map and
 * writes each entry through Writer. Deserialize takes the same layout apart with Reader, whose
 * first error stays set, so the parsing code can make several reads and check for failure
 * afterwards. Nothing partly read is returned: the result is either the whole SaveData or one
 * message naming the source and the byte position.
 */
#include "platform/SaveData.h"

#include <bit>
#include <cstring>
#include <iterator>

namespace fw {
namespace {

// Layout, little-endian: u32 entry count; per entry u8 type code (variant index + 1), u32 tag length,
// the tag, the value. Strings and keys are u32 length + bytes; dictionaries u32 count + pairs.
static_assert(std::endian::native == std::endian::little, "save files are written little-endian");

class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}
    void U8(uint8_t v) { out_.push_back(char(v)); }
    void U32(uint32_t v) { Raw(&v, 4); }
    void U64(uint64_t v) { Raw(&v, 8); }
    void Text(std::string_view s) {
        U32(uint32_t(s.size()));
        out_.append(s);
    }

private:
    // Copies the value's bytes as they lie in memory, which is why the layout depends on the
    // little-endian assertion above.
    void Raw(const void* p, size_t n) { out_.append(static_cast<const char*>(p), n); }
    std::string& out_;
};

// Every read checks the remaining length first; the first failure sticks and ends the parse.
class Reader {
public:
    // Keeps only a view, so the bytes must outlive the reader.
    explicit Reader(std::string_view in) : in_(in) {}
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    size_t offset() const { return pos_; }
    size_t remaining() const { return in_.size() - pos_; }

    void Fail(std::string what) {
        // Later failures are usually consequences of the first, so only the first message is kept.
        // The position is where reading stopped: after a bad length field, for example, not at its
        // start.
        if (error_.empty()) error_ = what + " at byte " + std::to_string(pos_);
    }
    bool Take(void* out, size_t n, const char* what) {
        if (failed()) return false;
        if (remaining() < n) {
            Fail(std::string("it ends inside ") + what);
            return false;
        }
        std::memcpy(out, in_.data() + pos_, n);
        pos_ += n;
        return true;
    }
    template <typename T>
    T Fixed(const char* what) {
        // Zero-initialised, so a failed read yields 0 rather than an indeterminate value. Callers
        // tell that from a real 0 by asking failed().
        T v{};
        Take(&v, sizeof v, what);
        return v;
    }
    uint8_t U8(const char* what) { return Fixed<uint8_t>(what); }
    uint32_t U32(const char* what) { return Fixed<uint32_t>(what); }
    uint64_t U64(const char* what) { return Fixed<uint64_t>(what); }
    bool Bool(const char* what) {
        uint8_t v = U8(what);
        if (v > 1) Fail(std::string("a yes/no value holds ") + std::to_string(v) + " in " + what);
        return v == 1;
    }
    std::string Text(const char* what) {
        uint32_t n = U32(what);
        if (failed()) return {};
        if (remaining() < n) {
            Fail(std::string("the length of ") + what + " (" + std::to_string(n) + ") runs past the end");
            return {};
        }
        std::string s(in_.substr(pos_, n));
        pos_ += n;
        return s;
    }
    // A count of items each at least minSize bytes long, checked against what is left.
    uint32_t Count(size_t minSize, const char* what) {
        uint32_t n = U32(what);
        // Dividing avoids the overflow that n * minSize could bring, and bounds the loop that
        // follows. With 20 bytes left and items of at least 8 bytes, 20 / 8 allows two, so a count
        // of 3 is refused. minSize must not be zero.
        if (!failed() && n > remaining() / minSize) {
            Fail(std::string("the count of ") + what + " (" + std::to_string(n) + ") runs past the end");
            return 0;
        }
        return n;
    }

private:
    std::string_view in_;
    size_t pos_ = 0;
    std::string error_;
};

template <typename Dictionary, typename ReadValue>
Dictionary ReadDictionary(Reader& r, size_t valueSize, ReadValue readValue) {
    Dictionary d;
    // An entry needs at least the four length bytes of an empty key plus its value: 8 bytes for an
    // integer, 5 for a yes/no value.
    uint32_t n = r.Count(4 + valueSize, "dictionary entries");
    for (uint32_t i = 0; i < n && !r.failed(); ++i) {
        std::string key = r.Text("a dictionary key");
        auto value = readValue();
        if (r.failed()) break;
        // emplace leaves an existing key alone and reports false, so a repeated key is an error
        // instead of silently losing one of the values.
        if (!d.emplace(std::move(key), value).second) r.Fail("a dictionary key appears twice");
    }
    return d;
}

// The codes are the variant index plus one, matching Serialize. The casts to signed types also
// choose the variant's alternative: an uncast uint32_t would not be stored as int32_t. After a
// failure the returned value means nothing, so callers must check the reader first.
SaveValue ReadValue(Reader& r, uint8_t code) {
    switch (code) {
        case 1: return r.Bool("a yes/no value");
        case 2: return int32_t(r.U32("a 32-bit integer"));
        case 3: return std::bit_cast<float>(r.U32("a float"));
        case 4: return int64_t(r.U64("a 64-bit integer"));
        case 5: return r.Text("a string");
        case 6:
            return ReadDictionary<SaveIntDictionary>(r, 4, [&] { return int32_t(r.U32("a dictionary value")); });
        case 7: return ReadDictionary<SaveBoolDictionary>(r, 1, [&] { return r.Bool("a dictionary value"); });
        default: r.Fail("unknown value type " + std::to_string(code)); return false;
    }
}

}  // namespace

void SaveData::Put(std::string_view tag, SaveValue value) {
    // Looks up by view, so the tag is copied into a string only when it is new. Replacing may also
    // change the value's type.
    auto it = values_.find(tag);
    if (it != values_.end()) {
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(tag), std::move(value));
    }
}

// Entries come out in the map's tag order, so equal content gives equal bytes whatever the order
// of the Set calls. A single int32_t 5 under "hp" takes 15 bytes: 4 for the count, 1 for the type
// code, 4 + 2 for the tag and 4 for the value.
std::string SaveData::Serialize() const {
    std::string out;
    Writer w(out);
    w.U32(uint32_t(values_.size()));
    for (auto& [tag, value] : values_) {
        w.U8(uint8_t(value.index() + 1));
        w.Text(tag);
        std::visit(
            [&](auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) {
                    w.U8(v ? 1 : 0);
                } else if constexpr (std::is_same_v<T, int32_t>) {
                    w.U32(uint32_t(v));
                } else if constexpr (std::is_same_v<T, float>) {
                    w.U32(std::bit_cast<uint32_t>(v));
                } else if constexpr (std::is_same_v<T, int64_t>) {
                    w.U64(uint64_t(v));
                } else if constexpr (std::is_same_v<T, std::string>) {
                    w.Text(v);
                } else if constexpr (std::is_same_v<T, SaveIntDictionary>) {
                    w.U32(uint32_t(v.size()));
                    for (auto& [key, x] : v) {
                        w.Text(key);
                        w.U32(uint32_t(x));
                    }
                } else {
                    // A new alternative in SaveValue stops the build here until it gets a branch
                    // of its own.
                    static_assert(std::is_same_v<T, SaveBoolDictionary>);
                    w.U32(uint32_t(v.size()));
                    for (auto& [key, x] : v) {
                        w.Text(key);
                        w.U8(x ? 1 : 0);
                    }
                }
            },
            value);
    }
    return out;
}

SaveResult<SaveData> SaveData::Deserialize(std::string_view bytes, std::string source) {
    SaveData data(std::move(source));
    Reader r(bytes);
    // Smallest entry: type code, empty tag, a one-byte value.
    uint32_t n = r.Count(1 + 4 + 1, "entries");
    for (uint32_t i = 0; i < n && !r.failed(); ++i) {
        uint8_t code = r.U8("a value type");
        std::string tag = r.Text("a tag");
        if (r.failed()) break;
        SaveValue value = ReadValue(r, code);
        if (r.failed()) break;
        // Checked before emplace, which would keep the first value and drop the second without a
        // word.
        if (data.Has(tag)) {
            r.Fail("the tag \"" + tag + "\" appears twice");
            break;
        }
        data.values_.emplace(std::move(tag), std::move(value));
    }
    // Bytes left over mean that the count and the content disagree, so the file is refused
    // although every entry was readable.
    if (!r.failed() && r.remaining() != 0) r.Fail(std::to_string(r.remaining()) + " stray bytes follow the last value");
    // The source parameter has been moved from by now; the name lives in data.
    if (r.failed()) return SaveResult<SaveData>::Failure(data.source_ + " is damaged: " + r.error());
    return data;
}

const char* SaveData::TypeName(const SaveValue& value) {
    // In the order of the variant's alternatives, with the article included so that
    // WrongTypeMessage can join two of them into a sentence.
    static constexpr const char* kNames[] = {"a yes/no value", "a 32-bit integer", "a float", "a 64-bit integer",
                                             "a string", "a string-to-integer dictionary",
                                             "a string-to-yes/no dictionary"};
    static_assert(std::size(kNames) == std::variant_size_v<SaveValue>);
    return kNames[value.index()];
}

std::string SaveData::MissingMessage(std::string_view tag) const {
    // The empty tag stands for the whole-file value, so the message speaks of the file rather than
    // of a tag.
    if (tag.empty()) return source_ + " holds no dictionary";
    return "the tag \"" + std::string(tag) + "\" is missing in " + source_;
}

std::string SaveData::WrongTypeMessage(std::string_view tag, const SaveValue& found, const SaveValue& wanted) const {
    std::string what = tag.empty() ? "the value of " + source_ : "the tag \"" + std::string(tag) + "\" in " + source_;
    return what + " holds " + TypeName(found) + ", not " + TypeName(wanted);
}

}  // namespace fw
