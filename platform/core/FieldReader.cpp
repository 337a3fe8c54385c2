/*
 * Turns the fields of one JSON object into typed C++ values or, in describing mode, turns the same
 * calls into field descriptions. A read goes through Take, which finds the field and marks it as
 * read, and then usually to the ReadValue overload for its type, which checks the JSON and
 * assigns. RejectUnread compares those marks with the object, so it has to come after the last
 * read. A nested record gets a reader of its own with the same file name and reference table, and
 * references to objects are handed to that table instead of being resolved here. The reader keeps
 * pointers into the JSON object, which must outlive it unchanged.
 */
#include "platform/core/FieldReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/core/FieldDescriber.h"
#include "platform/core/JsonLayoutDocument.h"
#include "platform/math/Euler.h"

namespace Platform {
namespace {

// Both characters must have passed IsHexColor, since std::stoi throws when it finds no digit to
// convert. The text "80" gives 128, and 128 / 255 is about 0.502.
float HexByte(const std::string& text, std::size_t at) {
    return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
}

// The length test has to come first, because begin() + 1 is not valid for an empty string. The
// cast to unsigned char is needed as std::isxdigit is undefined for negative values, which a plain
// char can hold.
bool IsHexColor(const std::string& text) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    return std::all_of(text.begin() + 1, text.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

} // namespace

// file_ and path_ refer to this object's own members here. That works because ownFile_, ownPath_
// and ownStart_ are declared before them and so are initialised first; keep that order in the
// class.
FieldReader::FieldReader(const nlohmann::json& object, std::string file, std::string jsonPath,
                         ReferenceTable* references)
    : ownFile_(std::move(file)),
      ownPath_(std::move(jsonPath)),
      object_(object),
      file_(ownFile_),
      path_(ownStart_),
      references_(references) {
    if (!object_.is_object()) Fail(path_.ToString(), "expected an object");
    ListFields();
}

FieldReader::FieldReader(const nlohmann::json& object, const std::string& file, const JsonFilePath& jsonPath,
                         ReferenceTable* references)
    : object_(object), file_(file), path_(jsonPath), references_(references) {
    if (!object_.is_object()) Fail(path_.ToString(), "expected an object");
    ListFields();
}

// Stores pointers to the object's own keys and values, not copies. An object with 16 fields is
// still listed; with 17 listed_ stays false, and Take, Has and RejectUnread search the object
// itself.
void FieldReader::ListFields() {
    if (object_.size() > kListedFields) return;
    for (auto it = object_.begin(); it != object_.end(); ++it) {
        keys_[fieldCount_] = &it.key();
        values_[fieldCount_] = &*it;
        ++fieldCount_;
    }
    listed_ = true;
}

namespace {

// object_ is a reference, so a describing reader needs an empty object that outlives it; a
// temporary would leave it dangling.
const nlohmann::json& EmptyObject() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

// Fills what every kind has in common; enumNames and referenceType are left for the caller to set.
FieldDescription Described(std::string_view name, FieldDescription::Kind kind, nlohmann::json value) {
    FieldDescription description;
    description.name = std::string(name);
    description.kind = kind;
    description.defaultValue = std::make_shared<const nlohmann::json>(std::move(value));
    return description;
}

nlohmann::json Numbers(std::initializer_list<float> values) {
    nlohmann::json array = nlohmann::json::array();
    for (const float value : values) array.push_back(JsonLayoutDocument::Number(value));
    return array;
}

} // namespace

// With an empty object and listed_ left false, Take finds nothing. ReadJson relies on this to
// return null after it has described the field.
FieldReader::FieldReader(FieldDescriber& describer)
    : ownPath_("$"),
      object_(EmptyObject()),
      file_(ownFile_),
      path_(ownStart_),
      references_(nullptr),
      describer_(&describer) {}

void FieldReader::Describe(std::string_view name, const bool& value) {
    describer_->Add(Described(name, FieldDescription::Kind::Bool, value));
}
void FieldReader::Describe(std::string_view name, const std::string& value) {
    describer_->Add(Described(name, FieldDescription::Kind::Text, value));
}
void FieldReader::Describe(std::string_view name, const float& value) {
    describer_->Add(Described(name, FieldDescription::Kind::Number, JsonLayoutDocument::Number(value)));
}
void FieldReader::Describe(std::string_view name, const double& value) {
    describer_->Add(Described(name, FieldDescription::Kind::Number, value));
}
void FieldReader::Describe(std::string_view name, const Vector2& value) {
    describer_->Add(Described(name, FieldDescription::Kind::Vec2, Numbers({value.x, value.y})));
}
void FieldReader::Describe(std::string_view name, const Vector3& value) {
    describer_->Add(Described(name, FieldDescription::Kind::Vec3, Numbers({value.x, value.y, value.z})));
}
void FieldReader::Describe(std::string_view name, const Vector4& value) {
    describer_->Add(Described(name, FieldDescription::Kind::Vec4, Numbers({value.x, value.y, value.z, value.w})));
}
// Given as three Euler angles, a form that ReadValue for a Quaternion accepts back.
void FieldReader::Describe(std::string_view name, const Quaternion& value) {
    const Vector3 degrees = Euler::FromQuaternion(value);
    describer_->Add(Described(name, FieldDescription::Kind::Rotation, Numbers({degrees.x, degrees.y, degrees.z})));
}
void FieldReader::Describe(std::string_view name, const Color& value) {
    describer_->Add(Described(name, FieldDescription::Kind::Color, value.ToHex()));
}
void FieldReader::DescribeInteger(std::string_view name, std::int64_t value) {
    describer_->Add(Described(name, FieldDescription::Kind::Integer, value));
}
// `current` is the text of the option equal to the value, and empty when no option matches it.
void FieldReader::DescribeEnum(std::string_view name, std::vector<std::string> names, const std::string& current) {
    FieldDescription description = Described(name, FieldDescription::Kind::Enum, current);
    description.enumNames = std::move(names);
    describer_->Add(std::move(description));
}
// The default is null whatever the reference holds now; in a file, null is how DeferReference lets
// a reference stay empty.
void FieldReader::DescribeReference(std::string_view name, const std::string& type) {
    FieldDescription description = Described(name, FieldDescription::Kind::ObjectReference, nullptr);
    description.referenceType = type;
    describer_->Add(std::move(description));
}
void FieldReader::DescribeJson(std::string_view name) {
    describer_->Add(Described(name, FieldDescription::Kind::Json, nullptr));
}
// The entry must be added before Begin, which opens the last entry of the current list. The
// default is an empty list or object, as the contents are described by the entries added before
// EndNested.
void FieldReader::DescribeNested(std::string_view name, bool isList) {
    describer_->Add(Described(name, isList ? FieldDescription::Kind::List : FieldDescription::Kind::Record,
                              isList ? nlohmann::json::array() : nlohmann::json::object()));
    describer_->Begin();
}
void FieldReader::EndNested() { describer_->End(); }

std::size_t FieldReader::ListedIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < fieldCount_; ++i) {
        if (*keys_[i] == name) return i;
    }
    return fieldCount_;
}

// Returns null for an absent field, which leaves the caller's value as it was. Taking the same
// name twice is harmless, as the field is merely marked again.
const nlohmann::json* FieldReader::Take(std::string_view name) {
    if (listed_) {
        const std::size_t index = ListedIndexOf(name);
        if (index == fieldCount_) return nullptr;
        // One bit per listed field: kListedFields must not exceed the 32 bits of the mask.
        takenMask_ |= 1u << index;
        return values_[index];
    }
    const auto it = object_.find(name);
    if (it == object_.end()) return nullptr;
    taken_.push_back(&*it);
    return &*it;
}

// Does not mark the field, so one that is tested here but not read still fails in RejectUnread.
bool FieldReader::Has(std::string_view name) const {
    return listed_ ? ListedIndexOf(name) != fieldCount_ : object_.contains(name);
}

// Null for anything but a string lets ReadEnum report a wrong type and an unknown name with the
// same message. The pointer is into `json` itself.
const std::string* FieldReader::TextOf(const nlohmann::json& json) {
    return json.is_string() ? &json.get_ref<const std::string&>() : nullptr;
}

std::size_t FieldReader::ArraySizeOf(const nlohmann::json& json, const JsonFilePath& path) const {
    if (!json.is_array()) Fail(path.ToString(), "expected an array");
    return json.size();
}

// The index must be below the size ArraySizeOf returned, as operator[] on a const array does no
// bounds check.
const nlohmann::json& FieldReader::ElementOf(const nlohmann::json& array, std::size_t index) { return array[index]; }

void FieldReader::RejectUnread() const {
    if (listed_) {
        for (std::size_t i = 0; i < fieldCount_; ++i) {
            // With three fields and a mask of binary 101, fields 0 and 2 were read and field 1
            // fails here.
            if ((takenMask_ & (1u << i)) == 0) Fail(PathOf(*keys_[i]), "is not a known field");
        }
        return;
    }
    for (auto it = object_.begin(); it != object_.end(); ++it) {
        // Compares addresses, not values, so an unread field is still found when a field that was
        // read holds an equal value.
        if (std::find(taken_.begin(), taken_.end(), &*it) == taken_.end())
            Fail(PathOf(it.key()), "is not a known field");
    }
}

void FieldReader::ReadValue(const nlohmann::json& json, bool& value, const JsonFilePath& path) {
    if (!json.is_boolean()) Fail(path.ToString(), "expected true or false");
    value = json.get<bool>();
}

void FieldReader::ReadValue(const nlohmann::json& json, std::string& value, const JsonFilePath& path) {
    if (!json.is_string()) Fail(path.ToString(), "expected a string");
    value = json.get_ref<const std::string&>();
}

void FieldReader::ReadValue(const nlohmann::json& json, float& value, const JsonFilePath& path) {
    double wide = 0.0;
    ReadValue(json, wide, path);
    value = static_cast<float>(wide);
}

void FieldReader::ReadValue(const nlohmann::json& json, double& value, const JsonFilePath& path) {
    // Whole numbers pass too, so 1 reads as 1.0.
    if (!json.is_number()) Fail(path.ToString(), "expected a number");
    value = json.get<double>();
    if (!std::isfinite(value)) Fail(path.ToString(), "expected a finite number");
}

// Goes by how the number is stored: 2.0 is refused although it has no fraction, because the parser
// keeps it as floating point.
std::int64_t FieldReader::ReadInteger(const nlohmann::json& json, const JsonFilePath& path, std::int64_t min,
                                      std::int64_t max) {
    if (!json.is_number_integer()) Fail(path.ToString(), "expected a whole number");
    // Must come before the conversion to a signed type, where an unsigned value above the int64
    // maximum would turn negative. For a std::uint8_t field, 300 fails here, while -1 is stored as
    // signed and fails the range test below.
    if (json.is_number_unsigned() && json.get<std::uint64_t>() > static_cast<std::uint64_t>(max))
        Fail(path.ToString(), "is too large");
    const auto value = json.get<std::int64_t>();
    if (value < min || value > max) Fail(path.ToString(), "is out of range");
    return value;
}

namespace {
// Fills `out` from an array of `minimum` to N numbers, or from an object with any of the given
// keys. Entries the JSON leaves out keep what the caller put there, so `out` must be filled
// beforehand. Fail throws, so the code after each check can rely on it.
template <int N>
void ReadNumbers(const FieldReader& reader, const nlohmann::json& json, float (&out)[N], const JsonFilePath& path,
                 const char* const (&keys)[N], int minimum) {
    if (json.is_array()) {
        if (static_cast<int>(json.size()) < minimum || static_cast<int>(json.size()) > N) {
            reader.Fail(path.ToString(), "expected an array of " + std::to_string(minimum == N ? N : minimum) +
                                             (minimum == N ? "" : " to " + std::to_string(N)) + " numbers");
        }
        for (std::size_t i = 0; i < json.size(); ++i) {
            if (!json[i].is_number()) reader.Fail(path.Index(i).ToString(), "expected a number");
            out[i] = json[i].get<float>();
        }
        return;
    }
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end(); ++it) {
            const auto* key =
                std::find_if(std::begin(keys), std::end(keys), [&](const char* k) { return it.key() == k; });
            if (key == std::end(keys)) reader.Fail(path.Child(it.key()).ToString(), "is not a known field");
            if (!it->is_number()) reader.Fail(path.Child(it.key()).ToString(), "expected a number");
            // The position of the key among `keys` is the index in `out`: "z" in {"x", "y", "z"}
            // sets out[2].
            out[key - std::begin(keys)] = it->get<float>();
        }
        return;
    }
    reader.Fail(path.ToString(), "expected an array or an object of numbers");
}
} // namespace

void FieldReader::ReadValue(const nlohmann::json& json, Vector2& value, const JsonFilePath& path) {
    float v[2] = {value.x, value.y};
    ReadNumbers<2>(*this, json, v, path, {"x", "y"}, 2);
    value = {v[0], v[1]};
}

void FieldReader::ReadValue(const nlohmann::json& json, Vector3& value, const JsonFilePath& path) {
    // Starting from the current value lets the object form change single components: {"y": 5} read
    // over (1, 2, 3) gives (1, 5, 3). An array must still give all three.
    float v[3] = {value.x, value.y, value.z};
    ReadNumbers<3>(*this, json, v, path, {"x", "y", "z"}, 3);
    value = {v[0], v[1], v[2]};
}

void FieldReader::ReadValue(const nlohmann::json& json, Vector4& value, const JsonFilePath& path) {
    float v[4] = {value.x, value.y, value.z, value.w};
    ReadNumbers<4>(*this, json, v, path, {"x", "y", "z", "w"}, 4);
    value = {v[0], v[1], v[2], v[3]};
}

void FieldReader::ReadValue(const nlohmann::json& json, Quaternion& value, const JsonFilePath& path) {
    // Only an array of exactly four numbers is taken as x, y, z, w; other input goes on to the
    // Euler branch, which reports a wrong length or type.
    if (json.is_array() && json.size() == 4) {
        float v[4] = {0, 0, 0, 1};
        ReadNumbers<4>(*this, json, v, path, {"x", "y", "z", "w"}, 4);
        // The constructor takes w first, while the file has it last.
        const Quaternion q(v[3], v[0], v[1], v[2]);
        // Dividing by a length near zero would give no usable rotation. Other lengths are scaled
        // to one, so [0, 0, 0, 2] becomes the identity.
        if (glm::length(q) < 1e-6f) Fail(path.ToString(), "is not a rotation (zero length)");
        value = glm::normalize(q);
        return;
    }
    // Starts from zero, not from the current rotation, so {"y": 90} means 0 degrees about x and z.
    Vector3 degrees(0.0f);
    ReadValue(json, degrees, path);
    value = Euler::ToQuaternion(degrees);
}

void FieldReader::ReadValue(const nlohmann::json& json, Color& value, const JsonFilePath& path) {
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        if (!IsHexColor(text)) Fail(path.ToString(), "expected a colour like \"#RRGGBB\" or \"#RRGGBBAA\"");
        // "#FF8000" has its bytes at 1, 3 and 5 and gives about (1, 0.502, 0) with alpha 1; only
        // the nine character form has a byte at 7.
        value = {HexByte(text, 1), HexByte(text, 3), HexByte(text, 5), text.size() == 9 ? HexByte(text, 7) : 1.0f};
        return;
    }
    // Alpha starts at 1 rather than at the current value, so [r, g, b] or an object without "a"
    // makes the colour opaque. An object without "r", "g" or "b" keeps that current channel.
    float v[4] = {value.r, value.g, value.b, 1.0f};
    ReadNumbers<4>(*this, json, v, path, {"r", "g", "b", "a"}, 3);
    value = {v[0], v[1], v[2], v[3]};
}

// `assign` holds a reference to the field being filled, so that field must still be in place when
// it is called. Without a table even null is refused, as that test comes first.
void FieldReader::DeferReference(const nlohmann::json& json, const JsonFilePath& path, ReferenceTable::Assign assign) {
    if (references_ == nullptr)
        Fail(path.ToString(), "references to objects are only allowed in scene and template files");
    if (json.is_null()) return; // an explicit null leaves the reference empty
    // Asking for exactly one member refuses extra keys beside "ref". Using end() for every other
    // shape lets one test below cover them all.
    const auto target = json.is_object() && json.size() == 1 ? json.find("ref") : json.end();
    if (target == json.end() || !target->is_string())
        Fail(path.ToString(), "expected a reference like {\"ref\": \"Parent/Child\"} or null");
    references_->Defer(target->get<std::string>(), path.ToString(), std::move(assign));
}

} // namespace Platform
