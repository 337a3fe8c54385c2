/*
 * Turns a JSON authoring record into a model object. Both entry points obtain a parsed JSON value,
 * from a file or from text, and hand it to one shared helper, which fills a default-constructed
 * model through ReadFields and refuses leftovers. The variables' names and defaults are not
 * checked here; the builders of Variable do that when source text is made.
 */
#include "library/persistence/PersistenceDataModel.h"

#include <nlohmann/json.hpp>

#include "platform/core/DataFileError.h"
#include "platform/core/FieldReader.h"
#include "platform/core/JsonFile.h"

namespace Vornkit::Assembly::Persistence {
namespace {

// The object test comes first, so a root such as an array or a number is reported at "$" before a
// field reader is built on it. RejectUnread has to follow ReadFields, since a field counts as
// known only once it has been asked for.
PersistenceDataModel FromJson(const nlohmann::json& json, const std::string& displayName) {
    if (!json.is_object()) throw Platform::DataFileError(displayName, "$", "expected an object");
    PersistenceDataModel model;
    Platform::FieldReader fields(json, displayName, "$", nullptr);
    model.ReadFields(fields);
    fields.RejectUnread();
    return model;
}

} // namespace

PersistenceDataModel PersistenceDataModel::ReadFile(const std::filesystem::path& path, const std::string& displayName) {
    return FromJson(Platform::JsonFile::Read(path, displayName), displayName);
}

PersistenceDataModel PersistenceDataModel::Parse(const std::string& text, const std::string& displayName) {
    return FromJson(Platform::JsonFile::Parse(text, displayName), displayName);
}

// The separator goes before each entry but the first: "A" and "B::C" give "A,B::C", and an empty
// list gives "".
std::string PersistenceDataModel::QualifiedInheritences() const {
    std::string joined;
    for (std::size_t i = 0; i < qualifiedInheritences_.size(); ++i) {
        if (i > 0) joined += ',';
        joined += qualifiedInheritences_[i];
    }
    return joined;
}

void PersistenceDataModel::ReadFields(Platform::FieldReader& fields) {
    fields("outputFilePath", outputFilePath_)("storeKeyPrefix", storeKeyPrefix_);
    fields("generateDebugOptions", generateDebugOptions_)("qualifiedInheritences", qualifiedInheritences_);
    fields("includes", includes_)("variables", variables_);
}

} // namespace Vornkit::Assembly::Persistence
