#include "platform/assets/detail/PhysfsArchive.h"

#include <physfs.h>

#include <map>
#include <mutex>
#include <stdexcept>

namespace Platform::detail {
namespace {

struct Mount {
    std::string mountPoint;
    std::shared_ptr<const std::vector<std::string>> entries;
    int holds = 0;
};

// Everything below is guarded by PhysfsMutex().
std::mutex& PhysfsMutex() {
    static std::mutex mutex;
    return mutex;
}
std::map<std::string, Mount>& Mounts() {
    static std::map<std::string, Mount> mounts;
    return mounts;
}
unsigned long long nextMount = 0;

std::string LastError() {
    const PHYSFS_ErrorCode code = PHYSFS_getLastErrorCode();  // reading it clears it
    const char* text = PHYSFS_getErrorByCode(code);
    return text != nullptr ? text : "unknown PhysicsFS error";
}

// Lists the files below `folder`; false when PhysicsFS cannot list a folder (a damaged archive:
// an entry named "/x", for one, makes the whole archive unlistable).
bool CollectEntries(const std::string& folder, const std::string& prefix, std::vector<std::string>& out) {
    char** names = PHYSFS_enumerateFiles(folder.c_str());
    if (names == nullptr) return false;
    bool listed = true;
    for (char** name = names; *name != nullptr && listed; ++name) {
        const std::string element = *name;
        // An entry such as "../x" shows up as a folder ".."; PhysicsFS cannot open what is in it.
        if (element == "." || element == "..") continue;
        const std::string path = folder + "/" + element;
        PHYSFS_Stat stat;
        if (PHYSFS_stat(path.c_str(), &stat) == 0) continue;  // names PhysicsFS refuses (":")
        if (stat.filetype == PHYSFS_FILETYPE_DIRECTORY)
            listed = CollectEntries(path, prefix + element + "/", out);
        else if (stat.filetype == PHYSFS_FILETYPE_REGULAR)
            out.push_back(prefix + element);
    }
    PHYSFS_freeList(names);
    return listed;
}

void Release(const std::string& key) {
    auto& mounts = Mounts();
    const auto it = mounts.find(key);
    if (it == mounts.end() || --it->second.holds > 0) return;
    PHYSFS_unmount(key.c_str());
    mounts.erase(it);
    if (mounts.empty()) PHYSFS_deinit();
}

} // namespace

PhysfsArchive::PhysfsArchive(const std::filesystem::path& file) : key_(file.string()) {
    std::lock_guard lock(PhysfsMutex());
    auto& mounts = Mounts();
    if (const auto it = mounts.find(key_); it != mounts.end()) {
        ++it->second.holds;
        mountPoint_ = it->second.mountPoint;
        entries_ = it->second.entries;
        return;
    }
    if (mounts.empty() && PHYSFS_isInit() == 0 && PHYSFS_init(nullptr) == 0)
        throw std::runtime_error("PhysicsFS did not start: " + LastError());
    const std::string mountPoint = "/bundle-" + std::to_string(nextMount++);
    if (PHYSFS_mount(key_.c_str(), mountPoint.c_str(), 1) == 0) {
        const std::string reason = LastError();
        if (mounts.empty()) PHYSFS_deinit();
        throw std::runtime_error(reason);
    }
    auto entries = std::make_shared<std::vector<std::string>>();
    if (!CollectEntries(mountPoint, "", *entries)) {
        const std::string reason = "cannot list its entries: " + LastError();
        PHYSFS_unmount(key_.c_str());
        if (mounts.empty()) PHYSFS_deinit();
        throw std::runtime_error(reason);
    }
    mounts[key_] = Mount{mountPoint, entries, 1};
    mountPoint_ = mountPoint;
    entries_ = std::move(entries);
}

PhysfsArchive::~PhysfsArchive() {
    std::lock_guard lock(PhysfsMutex());
    Release(key_);
}

std::vector<std::byte> PhysfsArchive::Read(const std::string& name) const {
    std::lock_guard lock(PhysfsMutex());
    const std::string path = mountPoint_ + "/" + name;
    PHYSFS_File* file = PHYSFS_openRead(path.c_str());
    if (file == nullptr) throw std::runtime_error(LastError());
    std::vector<std::byte> bytes;
    const PHYSFS_sint64 length = PHYSFS_fileLength(file);
    if (length > 0) bytes.reserve(static_cast<std::size_t>(length));
    std::byte chunk[64 * 1024];
    while (true) {
        const PHYSFS_sint64 got = PHYSFS_readBytes(file, chunk, sizeof chunk);
        if (got < 0) {
            const std::string reason = LastError();
            PHYSFS_close(file);
            throw std::runtime_error(reason);
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (got < static_cast<PHYSFS_sint64>(sizeof chunk)) break;
    }
    PHYSFS_close(file);
    return bytes;
}

} // namespace Platform::detail
