/*
 * Turns a folder into a zip bundle in two stages. The tree is first walked and checked in full,
 * giving a sorted list of names and sources; each file is then read whole and handed to the zip
 * writer. Output goes to a temporary file that takes the final name only after the archive is
 * finished, so a bad name or link is refused before anything is written.
 */
#include "bundle_packer/BundlePacker.h"

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "bundle_packer/ZipWriter.h"
#include "platform/assets/AssetName.h"

namespace Tools {
namespace {

namespace fs = std::filesystem;

std::vector<std::byte> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("cannot read " + file.string());
    std::vector<std::byte> bytes(chars.size());
    std::transform(chars.begin(), chars.end(), bytes.begin(), [](char c) { return static_cast<std::byte>(c); });
    return bytes;
}

// Compares whole path elements, not characters: /a/b/c is inside /a/b, but /a/bc is not. A folder
// counts as inside itself. Weakly canonical paths resolve links and ".." and still allow an output
// that does not exist yet.
bool IsInside(const fs::path& path, const fs::path& folder) {
    const fs::path inner = fs::weakly_canonical(path);
    const fs::path outer = fs::weakly_canonical(folder);
    return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

} // namespace

std::vector<BundleFile> BundlePacker::Collect(const fs::path& folder) {
    if (!fs::is_directory(folder)) throw std::runtime_error(folder.string() + " is not a folder");
    std::vector<BundleFile> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const fs::path& path = entry.path();
        // Must come before the folder and regular file tests, which follow links and would report
        // on the target instead.
        if (entry.is_symlink())
            throw std::runtime_error(path.string() + " is a symbolic link; bundles hold only files");
        if (entry.is_directory()) continue;
        if (!entry.is_regular_file()) throw std::runtime_error(path.string() + " is not a regular file");
        const std::string name = fs::relative(path, folder).generic_string();
        if (const auto problem = Platform::AssetNameProblem(name))
            throw std::runtime_error(path.string() + ": a bundle cannot hold the name " +
                                     Platform::QuotedAssetName(name) + ": " + *problem);
        files.push_back(BundleFile{name, path});
    }
    // Directory iteration has no specified order; sorting makes the archive independent of the
    // file system. std::string compares bytes as unsigned, so "B" sorts before "a".
    std::sort(files.begin(), files.end(), [](const BundleFile& a, const BundleFile& b) { return a.name < b.name; });
    return files;
}

std::size_t BundlePacker::Pack(const fs::path& folder, const fs::path& output) {
    if (IsInside(output, folder))
        throw std::runtime_error(output.string() + " lies inside the folder being packed, " + folder.string());
    const std::vector<BundleFile> files = Collect(folder);
    const fs::path temporary = output.string() + ".tmp";
    try {
        ZipWriter writer(temporary);
        for (const BundleFile& file : files) writer.Add(file.name, ReadFile(file.source));
        writer.Finish();
        // Finish has closed the file by now, and being in the same folder lets the rename replace
        // an older bundle in one step.
        fs::rename(temporary, output);
    } catch (...) {
        // The writer went out of scope before this handler, so its file is closed. The error code
        // overload keeps a failed removal from replacing the original exception.
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw;
    }
    return files.size();
}

} // namespace Tools
