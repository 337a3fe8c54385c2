#pragma once

#include <string>

#include "library/persistence/PersistenceDataModel.h"

namespace Vornkit::Assembly::Persistence {

// Writes the C++ header of a data model class from its authoring record.
//
// The class is named after the file name of outputFilePath and lives in the namespace given, or
// else the one its folders spell ("Sample/Persistence/SampleDataModel": Sample::Persistence). It
// derives publicly from every entry of qualifiedInheritences, which must lead to AbstractDataModel.
// For each variable, in order, it has a field FieldName() initialised to the default, a getter
// Name(), a setter Set<Name>() that raises the Platform::Event EventName() when the value changes,
// a load statement in OnLoad(), a save statement in OnSave() and, in OnClear(), the deletion of its
// key and the reset to its default (raising the change event). With generateDebugOptions, Int and
// Float variables become integer and decimal options of the debug panel and Bool variables integer
// options (0 or 1), in a category named after the class; the panel has no text options, so String
// variables get none. The options are added when the model is created and removed when it is
// destroyed, and the panel is told of every change.
class DataModelGenerator {
public:
    struct Options {
        // Names the model in the header's comment and in error messages.
        std::string modelName;
        // C++ namespace of the class ("A::B"); empty: spelled by the folders of outputFilePath.
        std::string namespaceName;
    };

    // The header text. Throws std::invalid_argument (a bad class or namespace name, no bases, a base
    // or include that is not plain, a variable with a bad or repeated name or a bad default) or
    // std::out_of_range (a variable of an unknown type), the message naming the model and the
    // variable; nothing is generated then.
    static std::string Generate(const PersistenceDataModel& model, const Options& options);

    // The class name: the file name of outputFilePath.
    static std::string ClassNameOf(const PersistenceDataModel& model);
    // The namespace spelled by the folders of outputFilePath ("" when it has none).
    static std::string NamespaceOf(const PersistenceDataModel& model);
};

} // namespace Vornkit::Assembly::Persistence
