/*
 * Reads typed values out of one JSON object and reports each mismatch as a JsonError naming the
 * source and the field. Parse builds a reader that shares ownership of the document it parsed,
 * while the public constructor works on an object handed in. Find looks a field up, the Read
 * methods check type and range before converting, and failed checks end in Fail.
 */
#include "platform/net/JsonRecordReader.h"

#include <nlohmann/json.hpp>

#include "platform/net/JsonError.h"
#include "platform/net/JsonParse.h"

namespace Platform {

JsonRecordReader::JsonRecordReader(const nlohmann::json& object, std::string source)
    : JsonRecordReader(nullptr, object, std::move(source)) {}

JsonRecordReader::JsonRecordReader(std::shared_ptr<const nlohmann::json> parsed, const nlohmann::json& object,
                                   std::string source)
    : parsed_(std::move(parsed)), object_(object), source_(std::move(source)) {
    // Uses source_ because the parameter `source` has already been moved from.
    if (!object_.is_object()) throw JsonError(source_ + ": expected a JSON object, found " + JsonTypeName(object_));
}

JsonRecordReader JsonRecordReader::Parse(std::string_view text, std::string source) {
    auto parsed = std::make_shared<const nlohmann::json>(ParseJson(text, source));
    // Bound before `parsed` is moved: the move hands over the pointer and leaves the document
    // where it is, so the reference stays valid.
    const nlohmann::json& object = *parsed;
    return JsonRecordReader(std::move(parsed), object, std::move(source));
}

// Null means the name is absent; a field holding JSON null still gives a pointer to that value.
const nlohmann::json* JsonRecordReader::Find(std::string_view name) const {
    const auto it = object_.find(name);
    return it == object_.end() ? nullptr : &*it;
}

bool JsonRecordReader::ReadBool(const nlohmann::json& value, const std::string& path) const {
    if (!value.is_boolean()) Fail(path, std::string("must be a boolean, found ") + JsonTypeName(value));
    return value.get<bool>();
}

std::int64_t JsonRecordReader::ReadSigned(const nlohmann::json& value, const std::string& path, std::int64_t min,
                                          std::int64_t max) const {
    // The parser stores non-negative integers as unsigned, so 5 is handled here and -5 below.
    // Comparing before the cast stops a number above the signed range from turning negative.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(max)) Fail(path, "is out of range: " + value.dump());
        return static_cast<std::int64_t>(number);
    }
    // Fractions and exponents are stored as floating point, so 1.0 is refused even though its
    // value is whole.
    if (!value.is_number_integer())
        Fail(path, std::string("must be an integer, found ") + JsonTypeName(value) + " " + value.dump());
    const auto number = value.get<std::int64_t>();
    if (number < min || number > max) Fail(path, "is out of range: " + value.dump());
    return number;
}

std::uint64_t JsonRecordReader::ReadUnsigned(const nlohmann::json& value, const std::string& path,
                                             std::uint64_t max) const {
    // Parsed integers that are not unsigned are negative, so -1 is reported as out of range, while
    // 1.5 falls through to the wrong-type message.
    if (value.is_number_integer() && !value.is_number_unsigned()) Fail(path, "is out of range: " + value.dump());
    if (!value.is_number_unsigned())
        Fail(path, std::string("must be an integer, found ") + JsonTypeName(value) + " " + value.dump());
    const auto number = value.get<std::uint64_t>();
    if (number > max) Fail(path, "is out of range: " + value.dump());
    return number;
}

// Accepts integers as well; those beyond 2^53 may be rounded to the nearest double.
double JsonRecordReader::ReadNumber(const nlohmann::json& value, const std::string& path) const {
    if (!value.is_number()) Fail(path, std::string("must be a number, found ") + JsonTypeName(value));
    return value.get<double>();
}

std::string JsonRecordReader::ReadString(const nlohmann::json& value, const std::string& path) const {
    if (!value.is_string()) Fail(path, std::string("must be a string, found ") + JsonTypeName(value));
    return value.get<std::string>();
}

std::size_t JsonRecordReader::ArraySize(const nlohmann::json& value, const std::string& path) const {
    if (!value.is_array()) Fail(path, std::string("must be an array, found ") + JsonTypeName(value));
    return value.size();
}

// The const operator[] does no bounds check, so `index` must be below the size ArraySize returned.
const nlohmann::json& JsonRecordReader::ElementOf(const nlohmann::json& array, std::size_t index) {
    return array[index];
}

// Does not return, which the Read methods rely on: their conversions run only after the checks
// have passed.
void JsonRecordReader::Fail(const std::string& path, const std::string& problem) const {
    throw JsonError(source_ + ": field '" + path + "' " + problem);
}

} // namespace Platform
