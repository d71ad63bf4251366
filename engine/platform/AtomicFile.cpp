/*
 * Writes and reads whole files through POSIX descriptors. A write fills a temporary file, flushes
 * and closes it, renames it over the target and then syncs the folder; a failure before the rename
 * completes skips what remains and ends in one cleanup, except for a planned test fault, which
 * returns early. A read checks kind and size on the open descriptor, then collects chunks under
 * the same cap.
 */
#include "engine/platform/AtomicFile.h"

#include <atomic>
#include <cstdint>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Engine {
namespace {

// SIZE_MAX means no fault planned.
std::atomic<std::size_t> g_failAfter{static_cast<std::size_t>(-1)};

void SetError(std::string* error, const std::string& what, int err) {
    if (error) *error = what + ": " + std::strerror(err);
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped: if 6 of 10
// bytes go through, the next call offers the last 4. The error code is handed out separately,
// since later calls may change errno.
bool WriteAll(int fd, std::string_view bytes, int& err) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent, and an empty path could not be opened for the folder sync.
    return parent.empty() ? std::string(".") : parent.string();
}

}  // namespace

// Staying beside the target keeps both names on one file system, which rename requires.
std::string AtomicTempPrefix(const std::string& path) { return path + ".tmp-"; }

void FailNextAtomicWriteAfterForTests(std::size_t bytes) { g_failAfter = bytes; }

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
    // mkstemp replaces the six X in place, hence the writable, null-terminated buffer.
    std::string tmpl = AtomicTempPrefix(path) + "XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        SetError(error, "cannot create a temporary file next to " + path, errno);
        return false;
    }
    const std::string tmp(name.data());
    ::fchmod(fd, 0644);

    // Taking and clearing the fault in one step lets it hit a single write, even with several
    // threads writing.
    const std::size_t failAfter = g_failAfter.exchange(static_cast<std::size_t>(-1));
    if (failAfter != static_cast<std::size_t>(-1)) {
        int ignored = 0;
        // substr stops at the end of the data, so a larger limit writes everything and still
        // fails.
        WriteAll(fd, bytes.substr(0, failAfter), ignored);
        ::close(fd);
        SetError(error, "cannot write " + tmp, ENOSPC);
        return false;
    }

    int err = 0;
    bool ok = WriteAll(fd, bytes, err);
    if (!ok) {
        SetError(error, "cannot write " + tmp, err);
    } else if (::fsync(fd) != 0) {
        ok = false;
        SetError(error, "cannot flush " + tmp, errno);
    }
    // Closed even after a failure, to release the descriptor; its own error counts only if nothing
    // failed earlier, so the first reason survives.
    if (::close(fd) != 0 && ok) {
        ok = false;
        SetError(error, "cannot close " + tmp, errno);
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        SetError(error, "cannot replace " + path, errno);
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename is only durable once the folder entry is on disk.
    const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened does not fail the write, as the new file is already in place.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::string CapText(std::size_t bytes) {
    // Only exact multiples take the larger unit: 1572864 gives "1536 KiB", and 1536 gives "1536
    // bytes".
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error, ReadLimits limits) {
    // Not blocking on open: a named pipe would otherwise wait for a writer for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (error) {
            if (errno == ENOENT) error->clear();
            else SetError(error, "cannot open " + path, errno);
        }
        return std::nullopt;
    }
    struct stat st {};
    // Asking the descriptor rather than the path ensures the checks apply to the very file being
    // read.
    if (::fstat(fd, &st) != 0) {
        SetError(error, "cannot read " + path, errno);
        ::close(fd);
        return std::nullopt;
    }
    const bool regular = S_ISREG(st.st_mode);
    auto refuse = [&](const std::string& why) -> std::optional<std::string> {
        if (error) *error = path + " " + why;
        ::close(fd);
        return std::nullopt;
    };
    // Directories are refused even when pipes are allowed.
    if (!regular && (limits.regularOnly || S_ISDIR(st.st_mode))) return refuse("is not a regular file");
    if (regular && static_cast<std::uint64_t>(st.st_size) > limits.cap)
        return refuse("is larger than the " + CapText(limits.cap) + " such a file may have");
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The descriptor blocks again by now; otherwise a pipe whose writer is slow would fail with
    // EAGAIN instead of waiting.
    std::string data;
    if (regular) data.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            SetError(error, "cannot read " + path, errno);
            ::close(fd);
            return std::nullopt;
        }
        // A file that grows while read, or a stream, stops at the cap too.
        if (data.size() + static_cast<std::size_t>(n) > limits.cap)
            return refuse("is larger than the " + CapText(limits.cap) + " such a file may have");
        data.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return data;
}

}  // namespace Engine
