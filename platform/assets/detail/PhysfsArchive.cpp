#include "platform/assets/detail/PhysfsArchive.h"

#include "platform/assets/detail/ZipDirectory.h"

#include <fcntl.h>
#include <physfs.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>

namespace Platform::detail {
namespace {

// One mounted file, shared by the PhysfsArchive objects opened with the same path; holds counts
// them.
struct Mount {
    std::string mountPoint;
    std::shared_ptr<const std::vector<std::string>> entries;
    int holds = 0;
};

// Everything below is guarded by PhysfsMutex().
std::mutex& PhysfsMutex() {
    // A function-local static is built on first use, and C++ makes that safe when two threads
    // arrive together.
    static std::mutex mutex;
    return mutex;
}
std::map<std::string, Mount>& Mounts() {
    static std::map<std::string, Mount> mounts;
    return mounts;
}
// Counts up without reuse, so a file that is unmounted and mounted again gets a fresh mount point.
unsigned long long nextMount = 0;

// A read-only PhysicsFS stream over a file with a buffer of its own. PhysicsFS's own file
// stream reads unbuffered, a few bytes per system call, and reading a zip's directory makes
// thousands of them: this makes opening a bundle several times faster. Seeks only move the
// position; a read outside the buffered block refills it with one pread.
class BufferedFileIo {
public:
    // Opens a stream that owns its descriptor and frees itself through the destroy callback. On
    // failure it returns null and leaves the reason in PhysicsFS's error code, where LastError
    // finds it.
    static PHYSFS_Io* Open(const std::string& path, PHYSFS_uint64 position = 0) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            PHYSFS_setErrorCode(errno == ENOENT ? PHYSFS_ERR_NOT_FOUND : PHYSFS_ERR_OS_ERROR);
            return nullptr;
        }
        struct stat info {};
        if (::fstat(fd, &info) != 0) {
            ::close(fd);
            PHYSFS_setErrorCode(PHYSFS_ERR_OS_ERROR);
            return nullptr;
        }
        // The length is fixed here; Read and Seek use it as the end of the file from now on.
        auto* self = new BufferedFileIo(path, fd, static_cast<PHYSFS_uint64>(info.st_size), position);
        return &self->io_;
    }

private:
    static constexpr std::size_t kBlock = 16 * 1024;

    BufferedFileIo(std::string path, int fd, PHYSFS_uint64 length, PHYSFS_uint64 position)
        : path_(std::move(path)), fd_(fd), length_(length), position_(position) {
        // The opaque pointer leads back to this object, which is how the static callbacks find
        // their state through Self.
        io_ = PHYSFS_Io{0, this, &Read, &Write, &Seek, &Tell, &Length, &Duplicate, &Flush, &Destroy};
    }
    ~BufferedFileIo() { ::close(fd_); }

    static BufferedFileIo& Self(PHYSFS_Io* io) { return *static_cast<BufferedFileIo*>(io->opaque); }

    // Returns the bytes copied, 0 at the end of the file, and -1 only when an error comes before
    // the first byte; a later error gives a short count.
    static PHYSFS_sint64 Read(PHYSFS_Io* io, void* buffer, PHYSFS_uint64 length) {
        BufferedFileIo& self = Self(io);
        auto* out = static_cast<char*>(buffer);
        PHYSFS_uint64 done = 0;
        while (done < length && self.position_ < self.length_) {
            if (length - done >= kBlock) {
                // Large reads skip the buffer.
                const PHYSFS_sint64 got = self.ReadDirect(out + done, length - done);
                if (got <= 0) return done > 0 ? static_cast<PHYSFS_sint64>(done) : got;
                done += static_cast<PHYSFS_uint64>(got);
                continue;
            }
            // blockSize_ starts at 0, so the first small read fills the block. With a block
            // covering 0 to 16383 and the position at 16380, a 10-byte read takes 4 bytes, refills
            // at 16384 and takes the other 6.
            if (self.position_ < self.blockStart_ || self.position_ >= self.blockStart_ + self.blockSize_) {
                if (!self.Fill()) return done > 0 ? static_cast<PHYSFS_sint64>(done) : -1;
            }
            const PHYSFS_uint64 offset = self.position_ - self.blockStart_;
            const PHYSFS_uint64 take = std::min<PHYSFS_uint64>(length - done, self.blockSize_ - offset);
            std::memcpy(out + done, self.block_.data() + offset, take);
            done += take;
            self.position_ += take;
        }
        return static_cast<PHYSFS_sint64>(done);
    }

    // pread may deliver less than asked; the position advances by what arrived and Read's loop
    // asks for the rest.
    PHYSFS_sint64 ReadDirect(char* out, PHYSFS_uint64 length) {
        ssize_t got;
        do {
            got = ::pread(fd_, out, length, static_cast<off_t>(position_));
        } while (got < 0 && errno == EINTR);
        if (got < 0) {
            PHYSFS_setErrorCode(PHYSFS_ERR_IO);
            return -1;
        }
        position_ += static_cast<PHYSFS_uint64>(got);
        return got;
    }

    // Loads a block starting exactly at the position, so the next copy in Read begins at offset 0.
    bool Fill() {
        block_.resize(kBlock);
        ssize_t got;
        do {
            got = ::pread(fd_, block_.data(), kBlock, static_cast<off_t>(position_));
        } while (got < 0 && errno == EINTR);
        if (got <= 0) {
            // Read calls this only below the recorded length, so 0 bytes means the file has become
            // shorter since it was opened.
            PHYSFS_setErrorCode(got == 0 ? PHYSFS_ERR_PAST_EOF : PHYSFS_ERR_IO);
            return false;
        }
        blockStart_ = position_;
        blockSize_ = static_cast<PHYSFS_uint64>(got);
        return true;
    }

    static PHYSFS_sint64 Write(PHYSFS_Io*, const void*, PHYSFS_uint64) {
        PHYSFS_setErrorCode(PHYSFS_ERR_READ_ONLY);
        return -1;
    }
    static int Seek(PHYSFS_Io* io, PHYSFS_uint64 offset) {
        BufferedFileIo& self = Self(io);
        // An offset equal to the length is allowed; the next read then returns 0.
        if (offset > self.length_) {
            PHYSFS_setErrorCode(PHYSFS_ERR_PAST_EOF);
            return 0;
        }
        self.position_ = offset;
        return 1;
    }
    static PHYSFS_sint64 Tell(PHYSFS_Io* io) { return static_cast<PHYSFS_sint64>(Self(io).position_); }
    static PHYSFS_sint64 Length(PHYSFS_Io* io) { return static_cast<PHYSFS_sint64>(Self(io).length_); }
    // Opens the path again, so the copy has its own descriptor, position and buffer and the two
    // streams move independently.
    static PHYSFS_Io* Duplicate(PHYSFS_Io* io) { return Open(Self(io).path_, Self(io).position_); }
    static int Flush(PHYSFS_Io*) { return 1; }
    // The PHYSFS_Io is a member of the deleted object, so the pointer is dead after this call.
    static void Destroy(PHYSFS_Io* io) { delete &Self(io); }

    PHYSFS_Io io_{};
    std::string path_;
    int fd_;
    PHYSFS_uint64 length_;
    PHYSFS_uint64 position_;
    std::vector<char> block_;
    PHYSFS_uint64 blockStart_ = 0;
    PHYSFS_uint64 blockSize_ = 0;
};

// PhysicsFS's reason for the last failure, in words that name the real cause. It sets no code at
// all for some damage (a zip cut short at its end reads as "no error") and says "unsupported" for
// a file that is no zip at all.
std::string LastError(const char* whenNoCode = "it is truncated or damaged") {
    const PHYSFS_ErrorCode code = PHYSFS_getLastErrorCode(); // reading it clears it
    switch (code) {
        case PHYSFS_ERR_OK:
            return whenNoCode;
        case PHYSFS_ERR_UNSUPPORTED:
            return "it is not a zip archive (or one too damaged to be recognised)";
        case PHYSFS_ERR_CORRUPT:
            return "it is damaged (corrupted)";
        case PHYSFS_ERR_PAST_EOF:
            return "it is truncated";
        default:
            break;
    }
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
        if (PHYSFS_stat(path.c_str(), &stat) == 0) continue; // names PhysicsFS refuses (":")
        if (stat.filetype == PHYSFS_FILETYPE_DIRECTORY)
            listed = CollectEntries(path, prefix + element + "/", out);
        else if (stat.filetype == PHYSFS_FILETYPE_REGULAR)
            out.push_back(prefix + element);
    }
    PHYSFS_freeList(names);
    return listed;
}

// The entries of the central directory that PhysicsFS can reach as files: a hostile name drops
// only itself. Without a plain central directory, PhysicsFS's own listing.
bool ListEntries(const std::filesystem::path& file, const std::string& mountPoint, std::vector<std::string>& out) {
    const auto names = ReadZipEntryNames(file);
    if (!names) return CollectEntries(mountPoint, "", out);
    for (const std::string& name : *names) {
        if (name.empty() || name.back() == '/') continue;
        PHYSFS_Stat stat;
        if (PHYSFS_stat((mountPoint + "/" + name).c_str(), &stat) != 0 && stat.filetype == PHYSFS_FILETYPE_REGULAR)
            out.push_back(name);
    }
    return true;
}

void Release(const std::string& key) {
    auto& mounts = Mounts();
    const auto it = mounts.find(key);
    if (it == mounts.end() || --it->second.holds > 0) return;
    PHYSFS_unmount(key.c_str());
    mounts.erase(it);
    if (mounts.empty()) PHYSFS_deinit();
}

// PhysicsFS works out its base folder from /proc/self/exe, or else from argv[0]. A browser's file
// system has no /proc: there it is given a program path at the root (nothing is read from it).
#if defined(__EMSCRIPTEN__)
constexpr const char* kProgramPath = "/tossmark";
#else
constexpr const char* kProgramPath = nullptr;
#endif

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
    if (mounts.empty() && PHYSFS_isInit() == 0 && PHYSFS_init(kProgramPath) == 0)
        throw std::runtime_error("PhysicsFS did not start: " + LastError("it gave no reason"));
    const std::string mountPoint = "/bundle-" + std::to_string(nextMount++);
    PHYSFS_Io* io = BufferedFileIo::Open(key_);
    if (io == nullptr || PHYSFS_mountIo(io, key_.c_str(), mountPoint.c_str(), 1) == 0) {
        const std::string reason = LastError();
        if (io != nullptr) io->destroy(io); // a failed mount leaves the stream to us
        if (mounts.empty()) PHYSFS_deinit();
        throw std::runtime_error(reason);
    }
    auto entries = std::make_shared<std::vector<std::string>>();
    if (!ListEntries(file, mountPoint, *entries)) {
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

std::vector<std::byte> PhysfsArchive::Read(const std::string& name, std::uint64_t maxBytes) const {
    std::lock_guard lock(PhysfsMutex());
    const std::string path = mountPoint_ + "/" + name;
    PHYSFS_File* file = PHYSFS_openRead(path.c_str());
    if (file == nullptr) throw std::runtime_error(LastError("the entry cannot be opened"));
    const PHYSFS_sint64 length = PHYSFS_fileLength(file);
    // Checked before anything is allocated: a small deflated entry can unpack to gigabytes.
    if (length > 0 && static_cast<std::uint64_t>(length) > maxBytes) {
        PHYSFS_close(file);
        throw EntryTooLarge("it is " + std::to_string(length) + " bytes uncompressed, more than the " +
                            std::to_string(maxBytes) + " an entry may have");
    }
    std::vector<std::byte> bytes(length > 0 ? static_cast<std::size_t>(length) : 0);
    const PHYSFS_sint64 got = bytes.empty() ? 0 : PHYSFS_readBytes(file, bytes.data(), bytes.size());
    const std::string reason = got == static_cast<PHYSFS_sint64>(bytes.size()) ? "" : LastError();
    PHYSFS_close(file);
    if (!reason.empty() || length < 0) throw std::runtime_error(reason.empty() ? "unknown length" : reason);
    return bytes;
}

} // namespace Platform::detail
