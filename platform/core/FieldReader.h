#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Only the JSON library's declarations: what reads fields never needs the parser itself.
#include <nlohmann/json_fwd.hpp>

#include "platform/core/DataFileError.h"
#include "platform/core/JsonFilePath.h"
#include "platform/core/ReadableRecord.h"
#include "platform/core/Ref.h"
#include "platform/core/ReferenceTable.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace Platform {

class FieldDescriber;
class SceneObject;
class Transform;

// Reads the named fields of one JSON object into C++ values, checking types strictly. A field that
// is absent keeps its default; a field of the wrong type, or one that nobody reads (a typo), fails
// with a DataFileError naming the file and the JSON path.
//
// Values: bool, integers (a number with a fraction is refused), float/double, std::string,
// Vector2/3/4 ([x, y, z] or {"x":..}), Quaternion (Euler degrees [x, y, z] or [x, y, z, w]),
// Color ([r, g, b(, a)], {"r":..} or "#RRGGBB(AA)"), std::vector of any of these, nested records
// (ReadableRecord), enums through ReadEnum, and references to objects of the same file
// ({"ref": "Level/Table"}) as Ref<SceneObject>, Ref<Transform> or Ref<AComponent>.
class FieldReader {
public:
    // `references` may be null where references are not allowed (settings files).
    FieldReader(const nlohmann::json& object, std::string file, std::string jsonPath, ReferenceTable* references);
    // For the many readers of a file being built: the file's name and the path are referred to, not
    // copied, and must outlive the reader.
    FieldReader(const nlohmann::json& object, const std::string& file, const JsonFilePath& jsonPath,
                ReferenceTable* references);
    FieldReader(const nlohmann::json& object, std::string&& file, const JsonFilePath& jsonPath,
                ReferenceTable* references) = delete;
    FieldReader(const nlohmann::json& object, const std::string& file, JsonFilePath&& jsonPath,
                ReferenceTable* references) = delete;
    // A reader that reads nothing: every field asked for is described to `describer` (its name,
    // kind and the value it holds now, the default when given a blank record) and left as it is.
    explicit FieldReader(FieldDescriber& describer);
    FieldReader(const FieldReader&) = delete;
    FieldReader& operator=(const FieldReader&) = delete;

    template <typename T>
    FieldReader& Read(std::string_view name, T& value) {
        if (describer_ != nullptr) {
            Describe(name, value);
            return *this;
        }
        if (const nlohmann::json* field = Take(name)) ReadValue(*field, value, path_.Child(name));
        return *this;
    }
    template <typename T>
    FieldReader& operator()(std::string_view name, T& value) {
        return Read(name, value);
    }

    template <typename E>
    FieldReader& ReadEnum(std::string_view name, E& value, std::initializer_list<std::pair<const char*, E>> names) {
        if (describer_ != nullptr) {
            std::vector<std::string> texts;
            std::string current;
            for (const auto& [text, option] : names) {
                texts.emplace_back(text);
                if (option == value) current = text;
            }
            DescribeEnum(name, std::move(texts), current);
            return *this;
        }
        const nlohmann::json* field = Take(name);
        if (field == nullptr) return *this;
        if (const std::string* given = TextOf(*field)) {
            for (const auto& [text, option] : names) {
                if (*given == text) {
                    value = option;
                    return *this;
                }
            }
        }
        std::string expected;
        for (const auto& [text, option] : names) expected += (expected.empty() ? "" : ", ") + std::string(text);
        Fail(PathOf(name), "expected one of " + expected);
    }

    // The raw JSON of a field, for data whose shape the reader learns later (installers by type
    // name); null when absent. `jsonPath` receives the field's path for later error messages.
    const nlohmann::json* ReadJson(std::string_view name, std::string* jsonPath = nullptr) {
        if (jsonPath != nullptr) *jsonPath = PathOf(name);
        if (describer_ != nullptr) DescribeJson(name);
        return Take(name);
    }

    bool Has(std::string_view name) const;
    // Whether this reader only describes the fields asked for (see the describing constructor), so
    // that a field read only when the file gives it can be described all the same.
    bool IsDescribing() const { return describer_ != nullptr; }
    // Fails on every field that no Read asked for.
    void RejectUnread() const;

    [[noreturn]] void Fail(const std::string& jsonPath, const std::string& problem) const {
        throw DataFileError(file_, jsonPath, problem);
    }
    const std::string& File() const { return file_; }
    std::string Path() const { return path_.ToString(); }

private:
    const nlohmann::json* Take(std::string_view name);
    std::string PathOf(std::string_view name) const { return path_.Child(name).ToString(); }
    // The few questions the templates below ask of a JSON value, answered where the parser is seen.
    static const std::string* TextOf(const nlohmann::json& json);
    std::size_t ArraySizeOf(const nlohmann::json& json, const JsonFilePath& path) const;
    static const nlohmann::json& ElementOf(const nlohmann::json& array, std::size_t index);

    void ReadValue(const nlohmann::json& json, bool& value, const JsonFilePath& path);
    void ReadValue(const nlohmann::json& json, std::string& value, const JsonFilePath& path);
    void ReadValue(const nlohmann::json& json, float& value, const JsonFilePath& path);
    void ReadValue(const nlohmann::json& json, double& value, const JsonFilePath& path);
    void ReadValue(const nlohmann::json& json, Vector2& value, const JsonFilePath& path);
    void ReadValue(const nlohmann::json& json, Vector3& value, const JsonFilePath& path);
    void ReadValue(const nlohmann::json& json, Vector4& value, const JsonFilePath& path);
    void ReadValue(const nlohmann::json& json, Quaternion& value, const JsonFilePath& path);
    void ReadValue(const nlohmann::json& json, Color& value, const JsonFilePath& path);
    std::int64_t ReadInteger(const nlohmann::json& json, const JsonFilePath& path, std::int64_t min, std::int64_t max);

    template <std::integral T>
    requires(!std::same_as<T, bool>) void ReadValue(const nlohmann::json& json, T& value, const JsonFilePath& path) {
        value =
            static_cast<T>(ReadInteger(json, path, static_cast<std::int64_t>(std::numeric_limits<T>::min()),
                                       static_cast<std::int64_t>(std::min<std::uint64_t>(
                                           std::numeric_limits<T>::max(), std::numeric_limits<std::int64_t>::max()))));
    }

    template <typename T>
    void ReadValue(const nlohmann::json& json, std::vector<T>& values, const JsonFilePath& path) {
        std::vector<T> read(ArraySizeOf(json, path));
        for (std::size_t i = 0; i < read.size(); ++i) ReadValue(ElementOf(json, i), read[i], path.Index(i));
        values = std::move(read);
    }

    template <ReadableRecord T>
    void ReadValue(const nlohmann::json& json, T& record, const JsonFilePath& path) {
        // The nested reader refuses anything but an object, naming this path.
        FieldReader nested(json, file_, path, references_);
        record.ReadFields(nested);
        nested.RejectUnread();
    }

    template <typename T>
    void ReadValue(const nlohmann::json& json, Ref<T>& ref, const JsonFilePath& path) {
        DeferReference(json, path, [&ref](SceneObject& target) { ref = ResolveReference<T>(target); });
    }

    template <typename T>
    static Ref<T> ResolveReference(SceneObject& target);

    void DeferReference(const nlohmann::json& json, const JsonFilePath& path, ReferenceTable::Assign assign);

    // Describing mode: what each kind of field is, and its value now.
    void Describe(std::string_view name, const bool& value);
    void Describe(std::string_view name, const std::string& value);
    void Describe(std::string_view name, const float& value);
    void Describe(std::string_view name, const double& value);
    void Describe(std::string_view name, const Vector2& value);
    void Describe(std::string_view name, const Vector3& value);
    void Describe(std::string_view name, const Vector4& value);
    void Describe(std::string_view name, const Quaternion& value);
    void Describe(std::string_view name, const Color& value);
    void DescribeInteger(std::string_view name, std::int64_t value);
    void DescribeEnum(std::string_view name, std::vector<std::string> names, const std::string& current);
    void DescribeReference(std::string_view name, const std::string& type);
    void DescribeJson(std::string_view name);
    // A record or a list: its entry, then its fields or element inside it.
    void DescribeNested(std::string_view name, bool isList);
    void EndNested();

    template <std::integral T>
    requires(!std::same_as<T, bool>) void Describe(std::string_view name, const T& value) {
        DescribeInteger(name, static_cast<std::int64_t>(value));
    }
    template <typename T>
    void Describe(std::string_view name, std::vector<T>& values) {
        DescribeNested(name, true);
        T element{};
        Describe("", element);
        EndNested();
        (void)values;
    }
    template <ReadableRecord T>
    void Describe(std::string_view name, T& record) {
        DescribeNested(name, false);
        record.ReadFields(*this);
        EndNested();
    }
    template <typename T>
    void Describe(std::string_view name, const Ref<T>&) {
        DescribeReference(name, std::is_same_v<T, SceneObject> ? std::string("SceneObject")
                                : std::is_same_v<T, Transform> ? std::string("Transform")
                                                               : ShortTypeName(typeid(T)));
    }

    // What the first constructor was given, for the references below.
    std::string ownFile_;
    std::string ownPath_;
    JsonFilePath ownStart_{ownPath_};

    const nlohmann::json& object_;
    const std::string& file_;
    const JsonFilePath& path_;
    ReferenceTable* references_;
    // The object's fields, listed once when it has few (most have): a read then finds its field by
    // comparing lengths and bytes in place, instead of walking the object's tree for every name asked
    // for, and marks it for RejectUnread.
    static constexpr std::size_t kListedFields = 16;
    void ListFields();
    // The listed field's index, or fieldCount_ when none has that name.
    std::size_t ListedIndexOf(std::string_view name) const;
    // Left unset past fieldCount_: a reader is made for every object read, so it writes only what it lists.
    const std::string* keys_[kListedFields];
    const nlohmann::json* values_[kListedFields];
    std::uint32_t takenMask_ = 0;
    std::size_t fieldCount_ = 0;
    bool listed_ = false;
    // What a Read found in an object with more fields than are listed.
    std::vector<const nlohmann::json*> taken_;
    FieldDescriber* describer_ = nullptr;
};

} // namespace Platform

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace Platform {

template <typename T>
Ref<T> FieldReader::ResolveReference(SceneObject& target) {
    if constexpr (std::is_same_v<T, SceneObject>) {
        return Ref<T>(target);
    } else if constexpr (std::is_same_v<T, Transform>) {
        return Ref<T>(target.GetTransform());
    } else {
        T* component = target.GetComponent<T>();
        if (component == nullptr) {
            throw std::runtime_error("'" + target.Name() + "' has no " + ShortTypeName(typeid(T)) + " component");
        }
        return Ref<T>(component);
    }
}

} // namespace Platform
