#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace TestSupport {

// A small disk of its own: a tmpfs of `bytes` mounted on a fresh folder, to fill up for real.
// Mounting needs the right to mount (root, or a user namespace that allows it); where it is not
// given, Mounted() is false and Why() says what failed, for the test to skip with.
class SmallDisk {
public:
    explicit SmallDisk(std::size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }
    const std::filesystem::path& Path() const { return path_; }

    // Writes a filler file until the disk has no room left.
    void Fill();
    // Removes the filler file.
    void Free();
    // Mounts the disk again read-only, or writable; false when that is refused.
    bool SetReadOnly(bool readOnly);

private:
    std::string options_;
    std::filesystem::path path_;
    bool mounted_ = false;
    std::string why_;
};

} // namespace TestSupport
