/*
 * Mounts a size-limited tmpfs on a new temporary folder so that tests meet real "no space" and
 * "read-only" errors. A failed step in the constructor records its reason and leaves the disk
 * unmounted instead of throwing, and the destructor undoes just the steps that succeeded.
 */
#include "SmallDisk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace TestSupport {
namespace {

std::filesystem::path FillerOf(const std::filesystem::path& disk) { return disk / "filler"; }

} // namespace

SmallDisk::SmallDisk(std::size_t bytes) : options_("size=" + std::to_string(bytes)) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tossmark-disk-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        why_ = std::string("cannot make a folder to mount on: ") + std::strerror(errno);
        return;
    }
    // Set before mounting, so the destructor removes the folder even when the mount is refused.
    path_ = pattern;
    if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, options_.c_str()) != 0) {
        why_ = std::string("mounting a tmpfs is not permitted here: ") + std::strerror(errno);
        return;
    }
    mounted_ = true;
}

SmallDisk::~SmallDisk() {
    // A lazy detach works even while a file on the disk is still open; the folder can be removed
    // only once nothing is mounted on it.
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    if (!path_.empty()) ::rmdir(path_.c_str());
}

void SmallDisk::Fill() {
    const int fd = ::open(FillerOf(path_).c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return;
    const std::vector<char> block(4096, 'f');
    // Whole blocks go first for speed; single bytes then use up a remainder smaller than 4096.
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    // Whatever part of a block still fits.
    while (::write(fd, block.data(), 1) > 0) {
    }
    ::close(fd);
}

bool SmallDisk::SetReadOnly(bool readOnly) {
    const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    return ::mount("tmpfs", path_.c_str(), "tmpfs", flags, options_.c_str()) == 0;
}

void SmallDisk::Free() {
    std::error_code ignored;
    std::filesystem::remove(FillerOf(path_), ignored);
}

} // namespace TestSupport
