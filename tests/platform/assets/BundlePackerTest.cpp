/*
 * Packs small temporary folders into bundles and checks the result from both ends: the list and
 * bytes the packer produces, and what the asset reader gets back out of them. Each test builds its
 * own input tree under a temporary folder, so the tests share no state. Refusals are checked by
 * the text of the error, and the checksum that the zip format relies on is tested on its own
 * against a known value.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "bundle_packer/BundlePacker.h"
#include "bundle_packer/ZipWriter.h"
#include "platform/assets/AssetBundle.h"

namespace {

namespace fs = std::filesystem;
using Tools::BundlePacker;

const fs::path kPackerSources = TOSSMARK_ASSET_SOURCES;

std::string ReadPackerFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Turns a thrown error into text that a test can search. Types not derived from std::runtime_error
// are not caught here and end the test instead.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

TEST(BundlePackerTest, PacksEveryFileInByteOrderAndTheSameBytesEachTime) {
    TestSupport::TempFolder temp;
    const fs::path folder = temp.Path() / "in";
    fs::create_directories(folder / "b/deep");
    // Each file holds its own name as its text, so the final loop can tell if two entries were
    // swapped.
    for (const char* name : {"b/deep/z.txt", "B.txt", "a.txt", "b/x.txt", "a b.txt"})
        std::ofstream(folder / name) << name;
    // A folder without files must add no entry, so the counts below stay at 5.
    fs::create_directories(folder / "empty");

    std::vector<std::string> names;
    for (const auto& file : BundlePacker::Collect(folder)) names.push_back(file.name);
    // Order is by byte value, not by locale: 'B' (0x42) comes before 'a' (0x61), and the space in
    // "a b.txt" (0x20) before the dot in "a.txt" (0x2E).
    EXPECT_EQ(names, (std::vector<std::string>{"B.txt", "a b.txt", "a.txt", "b/deep/z.txt", "b/x.txt"}));

    const fs::path data = temp.Path() / "data";
    fs::create_directories(data / "Bundles");
    EXPECT_EQ(BundlePacker::Pack(folder, data / "Bundles/one.bundle"), 5u);
    EXPECT_EQ(BundlePacker::Pack(folder, data / "Bundles/two.bundle"), 5u);
    EXPECT_EQ(ReadPackerFile(data / "Bundles/one.bundle"), ReadPackerFile(data / "Bundles/two.bundle"));
    // The temporary file must be gone once packing has succeeded.
    EXPECT_FALSE(fs::exists(data / "Bundles/one.bundle.tmp"));

    const auto bundle = Platform::AssetBundle::Open(data, "Bundles/one.bundle");
    EXPECT_EQ(bundle->AssetNames(), names);
    for (const std::string& name : names) EXPECT_EQ(bundle->LoadText(name), name);
}

TEST(BundlePackerTest, RefusesLinksUnbundlableNamesAndAnOutputInsideTheFolder) {
    TestSupport::TempFolder temp;
    const fs::path folder = temp.Path() / "in";
    fs::create_directories(folder);
    std::ofstream(folder / "ok.txt") << "ok";

    EXPECT_NE(ErrorOf([&] { BundlePacker::Pack(folder, folder / "self.bundle"); }).find("lies inside the folder"),
              std::string::npos);

    fs::create_symlink("/etc/hostname", folder / "link.txt");
    EXPECT_NE(ErrorOf([&] { BundlePacker::Collect(folder); }).find("link.txt is a symbolic link"), std::string::npos);
    fs::remove(folder / "link.txt");

    std::ofstream(folder / "back\\slash.txt") << "x";
    EXPECT_NE(ErrorOf([&] { BundlePacker::Collect(folder); }).find("it contains a backslash"), std::string::npos);
    fs::remove(folder / "back\\slash.txt");

    EXPECT_NE(
        ErrorOf([&] { BundlePacker::Pack(temp.Path() / "missing", temp.Path() / "x.bundle"); }).find("is not a folder"),
        std::string::npos);
    // With the link and the backslash name removed the same folder packs, and the count of 1 shows
    // that the refused self.bundle left nothing behind in it.
    EXPECT_EQ(BundlePacker::Pack(folder, temp.Path() / "ok.bundle"), 1u);
}

TEST(BundlePackerTest, ZipChecksumsFollowTheStandardCrc32) {
    const std::string check = "123456789";
    // 0xCBF43926 is the published check value of CRC-32 for these nine digits.
    EXPECT_EQ(Tools::Crc32(std::as_bytes(std::span(check.data(), check.size()))), 0xCBF43926u);
    EXPECT_EQ(Tools::Crc32({}), 0u);
}

} // namespace
