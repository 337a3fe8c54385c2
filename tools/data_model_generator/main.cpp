// tossmark-generate-data-model <model.json> [--output <file>] [--namespace <A::B>]
//
// Reads a data model record and writes its class as a C++ header: to --output, or else to the
// record's OutputPath inside the current folder (run it from the project's root). The header is
// written to a temporary file beside the target and renamed over it, so a failed run never leaves
// half a header behind. Exit status: 0 written, 1 the model or the file failed, 2 bad arguments.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "library/persistence/DataModelGenerator.h"
#include "library/persistence/PersistenceDataModel.h"
#include "platform/core/DataPath.h"

namespace {

using Vornkit::Assembly::Persistence::DataModelGenerator;
using Vornkit::Assembly::Persistence::PersistenceDataModel;

constexpr const char* kProgram = "tossmark-generate-data-model";
constexpr const char* kUsage =
    "usage: tossmark-generate-data-model <model.json> [--output <file>] [--namespace <A::B>]";

struct Arguments {
    std::string model;
    std::optional<std::string> output;
    std::string namespaceName;
};

// The arguments, or nullopt after printing what is wrong.
std::optional<Arguments> ParseArguments(const std::vector<std::string>& args) {
    Arguments parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--output" || arg == "--namespace") {
            if (i + 1 >= args.size()) {
                std::cerr << kProgram << ": " << arg << " needs a value\n" << kUsage << "\n";
                return std::nullopt;
            }
            if (arg == "--output") {
                parsed.output = args[++i];
            } else {
                parsed.namespaceName = args[++i];
            }
        } else if (arg.starts_with("--") || !parsed.model.empty()) {
            std::cerr << kProgram << ": unexpected argument '" << arg << "'\n" << kUsage << "\n";
            return std::nullopt;
        } else {
            parsed.model = arg;
        }
    }
    if (parsed.model.empty()) {
        std::cerr << kUsage << "\n";
        return std::nullopt;
    }
    return parsed;
}

void WriteReplacing(const std::filesystem::path& target, const std::string& text) {
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            std::filesystem::remove(temporary);
            throw std::runtime_error("'" + target.string() + "' cannot be written");
        }
    }
    std::filesystem::rename(temporary, target);
}

// The record's own output path inside the current folder; one that could leave it is refused.
std::filesystem::path ProjectPath(const Arguments& args, const PersistenceDataModel& model) {
    try {
        return Platform::DataPath::Resolve(std::filesystem::current_path(), model.OutputPath());
    } catch (const std::invalid_argument& error) {
        throw std::runtime_error(args.model + ": outputFilePath: " + error.what());
    }
}

int Run(const Arguments& args) {
    const PersistenceDataModel model = PersistenceDataModel::ReadFile(args.model, args.model);
    const std::string header = DataModelGenerator::Generate(model, {args.model, args.namespaceName});
    const std::filesystem::path target = args.output ? std::filesystem::path(*args.output) : ProjectPath(args, model);
    WriteReplacing(target, header);
    std::cout << kProgram << ": wrote " << target.string() << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Arguments> args = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!args) return 2;
    try {
        return Run(*args);
    } catch (const std::exception& error) {
        std::cerr << kProgram << ": " << error.what() << "\n";
        return 1;
    }
}
