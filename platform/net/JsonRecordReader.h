#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Platform {

// Reads the fields of one JSON object into a record, by field name:
//
//     JsonRecordReader reader(json, url);
//     reader.Field("country", model.country);
//
// A missing field leaves the record's value as it was (its default). A present field of the
// wrong JSON type is an error: no silent conversions (540.7 is not an int, true is not 1, null
// is not a string). Supported field types: bool, integers (range-checked), float and double,
// std::string, nlohmann::json (any value) and std::vector of those.
class JsonRecordReader {
public:
    // Throws JsonError naming `source` when `object` is not a JSON object. Keeps a reference to
    // `object`: it must outlive the reader.
    JsonRecordReader(const nlohmann::json& object, std::string source);
    // Parses `text` (see ParseJson, which throws JsonError) and reads the object it holds, which the
    // reader keeps.
    static JsonRecordReader Parse(std::string_view text, std::string source);

    // Reads `name` into `out` when the object has it. Throws JsonError naming the source and the
    // field when its value has the wrong type or does not fit.
    template <typename T>
    void Field(std::string_view name, T& out) const {
        if (const nlohmann::json* value = Find(name)) ReadValue(*value, std::string(name), out);
    }

    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    const std::string& Source() const { return source_; }

private:
    template <typename T>
    struct IsVector : std::false_type {};
    template <typename T, typename A>
    struct IsVector<std::vector<T, A>> : std::true_type {};

    template <typename T>
    void ReadValue(const nlohmann::json& value, const std::string& path, T& out) const {
        if constexpr (std::is_same_v<T, bool>) {
            out = ReadBool(value, path);
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            out = static_cast<T>(ReadSigned(value, path, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
        } else if constexpr (std::is_integral_v<T>) {
            out = static_cast<T>(ReadUnsigned(value, path, std::numeric_limits<T>::max()));
        } else if constexpr (std::is_floating_point_v<T>) {
            out = static_cast<T>(ReadNumber(value, path));
        } else if constexpr (std::is_same_v<T, std::string>) {
            out = ReadString(value, path);
        } else if constexpr (std::is_same_v<T, nlohmann::json>) {
            out = value;
        } else if constexpr (IsVector<T>::value) {
            T items(ArraySize(value, path));
            for (std::size_t i = 0; i < items.size(); ++i)
                ReadValue(ElementOf(value, i), path + "[" + std::to_string(i) + "]", items[i]);
            out = std::move(items);
        } else {
            static_assert(!sizeof(T), "JsonRecordReader: unsupported field type");
        }
    }

    const nlohmann::json* Find(std::string_view name) const;
    bool ReadBool(const nlohmann::json& value, const std::string& path) const;
    std::int64_t ReadSigned(const nlohmann::json& value, const std::string& path, std::int64_t min,
                            std::int64_t max) const;
    std::uint64_t ReadUnsigned(const nlohmann::json& value, const std::string& path, std::uint64_t max) const;
    double ReadNumber(const nlohmann::json& value, const std::string& path) const;
    std::string ReadString(const nlohmann::json& value, const std::string& path) const;
    // The size of the array `value`; throws JsonError when it is not one.
    std::size_t ArraySize(const nlohmann::json& value, const std::string& path) const;
    static const nlohmann::json& ElementOf(const nlohmann::json& array, std::size_t index);
    [[noreturn]] void Fail(const std::string& path, const std::string& problem) const;

    JsonRecordReader(std::shared_ptr<const nlohmann::json> parsed, const nlohmann::json& object, std::string source);

    std::shared_ptr<const nlohmann::json> parsed_; // the object, when the reader parsed it
    const nlohmann::json& object_;
    std::string source_;
};

} // namespace Platform
