// Whole-file input and output over the POSIX file interface.
#include "files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <new>

namespace tiq {

namespace {

constexpr const char* kNulInName = "file name contains a NUL character";

/// Closes a descriptor when it goes out of scope (on the failure paths).
class FileHandle {
  public:
    explicit FileHandle(int fd) noexcept : fd_(fd) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const noexcept { return fd_; }
    /// Closes now, reporting the failure of a close that may lose written data.
    bool close() noexcept {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 || errno == EINTR;
    }

  private:
    int fd_;
};

int open_retrying(const std::string& path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace

Result<std::vector<std::byte>, IoError> read_file(const std::string& path) {
    if (path.find('\0') != std::string::npos) return IoError{IoKind::InvalidInput, kNulInName};
    FileHandle file(open_retrying(path, O_RDONLY));
    if (file.get() < 0) return IoError::from_errno(errno);

    // Room for the whole file and one byte more, so that the end shows without growing; the
    // file is read to its end whatever its size said (it may change, or report no size).
    std::vector<std::byte> data;
    struct stat st {};
    if (::fstat(file.get(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        // A size no buffer can hold (a sparse file, say) fails as memory running out does,
        // not as the length error the buffer would throw.
        if (static_cast<uintmax_t>(st.st_size) >= data.max_size()) throw std::bad_alloc();
        data.resize(static_cast<size_t>(st.st_size) + 1);
    }
    constexpr size_t kMinGrowth = 64 * 1024;
    size_t used = 0;
    for (;;) {
        if (used == data.size()) data.resize(std::max(data.size() * 2, used + kMinGrowth));
        ssize_t n = ::read(file.get(), data.data() + used, data.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            return IoError::from_errno(errno);
        }
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    data.resize(used);
    return data;
}

Result<Ok, IoError> write_file(const std::string& path, std::span<const std::byte> data) {
    if (path.find('\0') != std::string::npos) return IoError{IoKind::InvalidInput, kNulInName};
    FileHandle file(open_retrying(path, O_WRONLY | O_CREAT | O_TRUNC, 0666));
    if (file.get() < 0) return IoError::from_errno(errno);
    size_t written = 0;
    while (written < data.size()) {
        ssize_t n = ::write(file.get(), data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return IoError::from_errno(errno);
        }
        written += static_cast<size_t>(n);
    }
    if (!file.close()) return IoError::from_errno(errno);
    return Ok{};
}

}  // namespace tiq
