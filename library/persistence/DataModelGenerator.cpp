#include "library/persistence/DataModelGenerator.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

#include "library/persistence/detail/SourceText.h"

namespace Vornkit::Assembly::Persistence {
namespace {

constexpr std::string_view kPersistenceNamespace = "Vornkit::Assembly::Persistence::";

// Members of the generated class and of its base that a variable's getter would hide.
constexpr std::array<std::string_view, 10> kTemplateMembers = {
    "Store",   "Save",     "Clear",     "OnLoad",          "OnSave",
    "OnClear", "OnCreate", "OnDestroy", "AddDebugOptions", "RemoveDebugOptions"};

std::invalid_argument ModelError(const DataModelGenerator::Options& options, const std::string& problem) {
    return std::invalid_argument(options.modelName + ": " + problem);
}

// Plain relative header paths only: nothing that could end the include line or leave the tree.
bool IsPlainIncludePath(const std::string& path) {
    static const std::regex pattern(R"([A-Za-z0-9_+-]+(/[A-Za-z0-9_+.-]+)*)");
    return std::regex_match(path, pattern) && path.find("..") == std::string::npos;
}

bool TakesDebugOption(const Variable& variable) { return variable.Type() != Types::String; }

class HeaderWriter {
public:
    HeaderWriter(const PersistenceDataModel& model, const DataModelGenerator::Options& options)
        : model_(model),
          options_(options),
          className_(DataModelGenerator::ClassNameOf(model)),
          namespace_(options.namespaceName.empty() ? DataModelGenerator::NamespaceOf(model) : options.namespaceName) {}

    std::string Write() {
        CheckModel();
        debugOptions_ = model_.GenerateDebugOptions() &&
                        std::any_of(model_.Variables().begin(), model_.Variables().end(), TakesDebugOption);
        WriteIncludes();
        out_ << "namespace " << namespace_ << " {\n\n";
        WriteClass();
        out_ << "\n} // namespace " << namespace_ << "\n";
        return out_.str();
    }

private:
    void CheckModel() const {
        if (!detail::IsIdentifier(className_)) {
            throw ModelError(options_, "outputFilePath " + detail::QuoteString(model_.OutputFilePath()) +
                                           " does not end in a class name (an identifier)");
        }
        if (namespace_.empty() || !detail::IsQualifiedIdentifier(namespace_) || namespace_.starts_with("::")) {
            throw ModelError(options_, "namespace " + detail::QuoteString(namespace_) +
                                           " is not a C++ namespace name; name the folders of outputFilePath as "
                                           "identifiers or give the namespace");
        }
        if (model_.QualifiedInheritenceList().empty()) {
            throw ModelError(options_,
                             "qualifiedInheritences is empty; the class must derive from "
                             "Vornkit::Assembly::Persistence::AbstractDataModel");
        }
        for (const std::string& base : model_.QualifiedInheritenceList()) {
            if (!detail::IsQualifiedIdentifier(base)) {
                throw ModelError(options_, "base " + detail::QuoteString(base) + " is not a qualified C++ name");
            }
        }
        for (const std::string& include : model_.Includes()) {
            if (!IsPlainIncludePath(include)) {
                throw ModelError(options_, "include " + detail::QuoteString(include) + " is not a plain relative path");
            }
        }
        CheckVariables();
    }

    void CheckVariables() const {
        std::set<std::string> names;
        for (std::size_t i = 0; i < model_.Variables().size(); ++i) {
            const Variable& variable = model_.Variables()[i];
            const std::string where = "variables[" + std::to_string(i) + "]: ";
            try {
                // Every builder the header uses, so that a bad variable stops generation here.
                variable.FieldName();
                variable.DefaultValueLiteral();
                variable.GetLoadStatement(model_.StoreKeyPrefix());
                variable.GetSaveStatement(model_.StoreKeyPrefix());
            } catch (const std::out_of_range& error) {
                throw std::out_of_range(options_.modelName + ": " + where + error.what());
            } catch (const std::invalid_argument& error) {
                throw ModelError(options_, where + error.what());
            }
            if (!names.insert(variable.Name()).second) {
                throw ModelError(options_, where + "the name '" + variable.Name() + "' is declared twice");
            }
            if (std::find(kTemplateMembers.begin(), kTemplateMembers.end(), variable.Name()) !=
                kTemplateMembers.end()) {
                throw ModelError(options_,
                                 where + "the name '" + variable.Name() + "' is taken by the data model itself");
            }
        }
    }

    void WriteIncludes() {
        out_ << "// Generated by tossmark-generate-data-model from " << SafeComment(options_.modelName) << ".\n"
             << "// Do not edit: change the model and generate again.\n"
             << "#pragma once\n\n"
             << "#include <string>\n#include <utility>\n\n";
        std::set<std::string> includes = {"library/persistence/AbstractDataModel.h", "library/persistence/NameOf.h",
                                          "platform/events/Event.h", "platform/storage/KeyValueStore.h"};
        if (debugOptions_) {
            includes.insert("platform/core/Ref.h");
            includes.insert("platform/services/DebugOptionsRegistry.h");
        }
        for (const std::string& base : model_.QualifiedInheritenceList()) {
            std::string_view name = base;
            if (name.starts_with("::")) name.remove_prefix(2);
            if (name.starts_with(kPersistenceNamespace) &&
                name.find("::", kPersistenceNamespace.size()) == std::string_view::npos) {
                includes.insert("library/persistence/" + std::string(name.substr(kPersistenceNamespace.size())) + ".h");
            }
        }
        includes.insert(model_.Includes().begin(), model_.Includes().end());
        for (const std::string& include : includes) out_ << "#include \"" << include << "\"\n";
        out_ << "\n";
    }

    void WriteClass() {
        out_ << "    // The persistent values of " << SafeComment(options_.modelName) << ", each stored under "
             << SafeComment(model_.StoreKeyPrefix().empty() ? "its name"
                                                            : "\"" + model_.StoreKeyPrefix() + "\" + its name")
             << ".\n";
        out_ << "    class " << className_ << " : ";
        for (std::size_t i = 0; i < model_.QualifiedInheritenceList().size(); ++i) {
            out_ << (i > 0 ? ", " : "") << "public " << model_.QualifiedInheritenceList()[i];
        }
        out_ << " {\n    public:\n";
        WriteEvents();
        for (const Variable& variable : model_.Variables()) WriteAccessors(variable);
        out_ << "\n    protected:\n";
        WriteMethod("OnLoad", [&](const Variable& v) { return v.GetLoadStatement(model_.StoreKeyPrefix()); });
        out_ << "\n";
        WriteMethod("OnSave", [&](const Variable& v) { return v.GetSaveStatement(model_.StoreKeyPrefix()); });
        out_ << "\n        // Deletes every stored entry and sets every value back to its default.\n";
        WriteMethod("OnClear", [&](const Variable& v) {
            return v.ClearInPrefs(model_.StoreKeyPrefix()) + "\n" + v.GetResetStatement();
        });
        if (debugOptions_) WriteLifecycleForDebugOptions();
        out_ << "\n    private:\n";
        if (debugOptions_) WriteDebugOptions();
        for (const Variable& variable : model_.Variables()) {
            out_ << "        " << variable.FieldType() << " " << variable.FieldName() << " = "
                 << variable.DefaultValueLiteral() << ";\n";
        }
        out_ << "    };\n";
    }

    void WriteEvents() {
        if (model_.Variables().empty()) return;
        out_ << "        // Each raised with the new value when its value changes.\n";
        for (const Variable& variable : model_.Variables()) {
            out_ << "        Platform::Event<" << ParameterType(variable) << "> " << variable.EventName() << ";\n";
        }
    }

    void WriteAccessors(const Variable& variable) {
        const std::string field = variable.FieldName();
        const bool text = variable.Type() == Types::String;
        out_ << "\n";
        out_ << "        " << (text ? "const std::string&" : variable.FieldType()) << " " << variable.Name()
             << "() const { return " << field << "; }\n";
        out_ << "        void Set" << variable.Name() << "(" << variable.FieldType() << " value) {\n"
             << "            if (" << field << " == value) return;\n"
             << "            " << field << " = " << (text ? "std::move(value)" : "value") << ";\n"
             << "            " << variable.EventName() << ".Raise(" << field << ");\n"
             << "        }\n";
    }

    template <typename StatementOf>
    void WriteMethod(const char* name, StatementOf statementOf) {
        out_ << "        void " << name << "() override {\n";
        for (const Variable& variable : model_.Variables()) out_ << statementOf(variable) << "\n";
        out_ << "        }\n";
    }

    void WriteLifecycleForDebugOptions() {
        out_ << "\n"
             << "        void OnCreate() override {\n"
             << "            AbstractDataModel::OnCreate();\n"
             << "            AddDebugOptions();\n"
             << "        }\n"
             << "\n"
             << "        void OnDestroy() override {\n"
             << "            AbstractDataModel::OnDestroy();\n"
             << "            RemoveDebugOptions();\n"
             << "        }\n";
    }

    // Options are named "<model class>.<variable>": the panel keys options by name, and two models
    // may well both have a Coins.
    std::string OptionNameOf(const Variable& variable) const {
        return "VORNKIT_PREFIXED_NAMEOF(" + detail::QuoteString(className_ + ".") + ", " + variable.Name() + ")";
    }

    void WriteDebugOptions() {
        const std::string category = detail::QuoteString(className_);
        out_ << "        void AddDebugOptions() {\n"
             << "            Platform::DebugOptionsRegistry& options = "
                "Platform::DebugOptionsRegistry::Of(GetEngine());\n"
             << "            const Platform::Ref<" << className_ << "> self(this);\n";
        for (const Variable& variable : model_.Variables()) {
            if (!TakesDebugOption(variable)) {
                out_ << "            // " << variable.Name() << ": the debug panel has no text options.\n";
                continue;
            }
            out_ << "            {\n"
                 << "                std::string name = " << OptionNameOf(variable) << ";\n"
                 << "                options." << OptionAdder(variable) << "(name, " << category << ",\n"
                 << "                    [self] { return " << OptionGetter(variable) << "; },\n"
                 << "                    [self](" << OptionValueType(variable) << " value) {\n"
                 << "                        if (self) self->Set" << variable.Name() << "("
                 << OptionSetterArgument(variable) << ");\n"
                 << "                    });\n"
                 << "                " << variable.EventName() << ".Subscribe([&options, name]("
                 << ParameterType(variable) << ") { options.NotifyChanged(name); });\n"
                 << "            }\n";
        }
        out_ << "        }\n\n";
        out_ << "        void RemoveDebugOptions() {\n"
             << "            Platform::DebugOptionsRegistry& options = "
                "Platform::DebugOptionsRegistry::Of(GetEngine());\n";
        for (const Variable& variable : model_.Variables()) {
            if (TakesDebugOption(variable)) out_ << "            options.Remove(" << OptionNameOf(variable) << ");\n";
        }
        out_ << "        }\n\n";
    }

    static std::string ParameterType(const Variable& variable) {
        return variable.Type() == Types::String ? "const std::string&" : variable.FieldType();
    }
    static const char* OptionAdder(const Variable& variable) {
        return variable.Type() == Types::Float ? "AddDecimal" : "AddInteger";
    }
    static const char* OptionValueType(const Variable& variable) {
        return variable.Type() == Types::Float ? "double" : "int";
    }
    static std::string OptionGetter(const Variable& variable) {
        const std::string read = "self->" + variable.Name() + "()";
        switch (variable.Type()) {
            case Types::Float:
                return "self ? static_cast<double>(" + read + ") : 0.0";
            case Types::Bool:
                return "self && " + read + " ? 1 : 0";
            default:
                return "self ? " + read + " : 0";
        }
    }
    static std::string OptionSetterArgument(const Variable& variable) {
        switch (variable.Type()) {
            case Types::Float:
                return "static_cast<float>(value)";
            case Types::Bool:
                return "value != 0";
            default:
                return "value";
        }
    }
    // Comment text on one line: line breaks would end the comment.
    static std::string SafeComment(std::string text) {
        std::replace_if(
            text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
        return text;
    }

    const PersistenceDataModel& model_;
    const DataModelGenerator::Options& options_;
    std::string className_;
    std::string namespace_;
    bool debugOptions_ = false;
    std::ostringstream out_;
};

} // namespace

std::string DataModelGenerator::Generate(const PersistenceDataModel& model, const Options& options) {
    return HeaderWriter(model, options).Write();
}

std::string DataModelGenerator::ClassNameOf(const PersistenceDataModel& model) {
    return std::filesystem::path(model.OutputFilePath()).filename().string();
}

std::string DataModelGenerator::NamespaceOf(const PersistenceDataModel& model) {
    std::string spelled;
    for (const auto& folder : std::filesystem::path(model.OutputFilePath()).parent_path()) {
        if (folder.empty() || folder == "/") continue;
        if (!spelled.empty()) spelled += "::";
        spelled += folder.string();
    }
    return spelled;
}

} // namespace Vornkit::Assembly::Persistence
