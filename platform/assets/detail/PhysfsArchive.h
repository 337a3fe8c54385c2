#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Platform::detail {

// An entry that would unpack to more bytes than the caller allows.
class EntryTooLarge : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One hold on a zip archive mounted in PhysicsFS.
//
// PhysicsFS is one process-wide library, so this is where all our use of it goes:
// - every PhysicsFS call is made under one process-wide mutex (bundles are opened on a worker
//   thread while the main thread reads assets), and PhysicsFS's per-thread error code is read
//   under the same lock, right after the failing call;
// - PHYSFS_init runs when the first archive is mounted and PHYSFS_deinit when the last one is
//   unmounted, so the library is up exactly while some bundle is open;
// - each archive file is mounted once, at its own mount point ("/bundle-<n>"), however many
//   holds refer to it (PhysicsFS ignores a second mount of the same file), and unmounted when the
//   last hold goes. Symbolic links stay forbidden (PhysicsFS's default).
class PhysfsArchive {
public:
    // Mounts `file` (or joins an existing mount of it). Throws std::runtime_error with PhysicsFS's
    // reason when it is not a readable archive.
    explicit PhysfsArchive(const std::filesystem::path& file);
    ~PhysfsArchive();
    PhysfsArchive(const PhysfsArchive&) = delete;
    PhysfsArchive& operator=(const PhysfsArchive&) = delete;

    // Every file entry of the archive, as paths relative to its root, unsorted; entries whose
    // names PhysicsFS cannot reach (such as "../x" or "/x") are not among them, and do not hide
    // the others.
    const std::vector<std::string>& EntryNames() const { return *entries_; }

    // The bytes of entry `name`. Throws EntryTooLarge, before reading, when the entry would unpack
    // to more than `maxBytes`, and std::runtime_error with PhysicsFS's reason on other failures.
    std::vector<std::byte> Read(const std::string& name, std::uint64_t maxBytes) const;

private:
    std::string key_;
    std::string mountPoint_;
    std::shared_ptr<const std::vector<std::string>> entries_;
};

} // namespace Platform::detail
