#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "library/persistence/Variable.h"

namespace Platform {
class FieldReader;
}

namespace Vornkit::Assembly::Persistence {

// The authoring record of a data model: the typed values it keeps and where its generated class
// goes. Kept as a JSON file in the project and turned into a C++ header by the data model
// generator (tools/data_model_generator).
//
// JSON fields: outputFilePath, storeKeyPrefix, generateDebugOptions, qualifiedInheritences
// (C++ qualified names of the bases), includes (headers that declare bases outside this module),
// variables ([{"type": "Int" | "Float" | "Bool" | "String", "name": ..., "defaultValue": "..."}]).
class PersistenceDataModel {
public:
    // The header's extension, appended to outputFilePath.
    static constexpr const char* kSourceExtension = ".h";

    // Reads a model file; throws Platform::DataFileError naming `displayName` and the JSON path of
    // the offending value (unknown fields included).
    static PersistenceDataModel ReadFile(const std::filesystem::path& path, const std::string& displayName);
    // The same from JSON text.
    static PersistenceDataModel Parse(const std::string& text, const std::string& displayName);

    // Where the generated header goes, relative to the project's root: outputFilePath and ".h".
    std::string OutputPath() const { return outputFilePath_ + kSourceExtension; }
    const std::string& OutputFilePath() const { return outputFilePath_; }
    const std::vector<Variable>& Variables() const { return variables_; }
    const std::string& StoreKeyPrefix() const { return storeKeyPrefix_; }
    bool GenerateDebugOptions() const { return generateDebugOptions_; }
    // The bases joined with "," (no blank).
    std::string QualifiedInheritences() const;
    // The bases, one entry each.
    const std::vector<std::string>& QualifiedInheritenceList() const { return qualifiedInheritences_; }
    const std::vector<std::string>& Includes() const { return includes_; }

    void ReadFields(Platform::FieldReader& fields);

private:
    std::string outputFilePath_ = "_Game/Scripts/Persistence/DataModel";
    std::string storeKeyPrefix_;
    bool generateDebugOptions_ = true;
    std::vector<std::string> qualifiedInheritences_;
    std::vector<std::string> includes_;
    std::vector<Variable> variables_;
};

} // namespace Vornkit::Assembly::Persistence
