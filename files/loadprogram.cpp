/*
 * Turns a path into a LoadedProgram by checking the file's kind, opening it, checking the kind
 * again on the descriptor, and parsing at most 739 bytes over a copy of the working record. Each
 * refusal returns early with its own LoadFailure, so a stamp is taken only once the content has
 * been accepted.
 */
#include "files/loadprogram.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kerumina {
namespace {

LoadedProgram Failure(LoadFailure failure, std::string reason = {}) {
    LoadedProgram loaded;
    loaded.failure = failure;
    loaded.reason = std::move(reason);
    return loaded;
}

LoadedProgram Unreadable(int error) {
    LoadedProgram loaded = Failure(LoadFailure::Unreadable, std::strerror(error));
    loaded.error = error;
    return loaded;
}

LoadFailure KindOf(mode_t mode) {
    if (S_ISREG(mode)) return LoadFailure::None;
    return S_ISDIR(mode) ? LoadFailure::Folder : LoadFailure::NotRegular;
}

// Closes the descriptor on every return path of LoadProgram; a copy would close the same number
// twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

LoadedProgram LoadProgram(const std::string& path, const ProgramRecord& working, LoadRules rules) {
    // Looked at before opening: a pipe is never opened, so nothing can block.
    struct stat before {};
    const int looked = rules.followLinks ? ::stat(path.c_str(), &before) : ::lstat(path.c_str(), &before);
    if (looked != 0) {
        // ENOTDIR means that a parent in the path is no folder, so the file cannot exist either.
        if (errno == ENOENT || errno == ENOTDIR) return Failure(LoadFailure::Missing);
        return Unreadable(errno);
    }
    if (const LoadFailure kind = KindOf(before.st_mode); kind != LoadFailure::None) return Failure(kind);
    if (rules.exactSize && before.st_size != static_cast<off_t>(kProgramFileSize)) {
        LoadedProgram loaded = Failure(LoadFailure::BadContent);
        // With exactSize, 700 bytes give TooShort, while 800 give BadSignature with longer set;
        // neither file is opened.
        loaded.content =
            before.st_size < static_cast<off_t>(kProgramFileSize) ? ReadResult::TooShort : ReadResult::BadSignature;
        loaded.longer = before.st_size > static_cast<off_t>(kProgramFileSize);
        return loaded;
    }

    // O_NONBLOCK: should the name have been swapped for a pipe since, open
    // does not wait for a writer; the fstat below then refuses it.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (rules.followLinks ? 0 : O_NOFOLLOW);
    const Descriptor fd(::open(path.c_str(), flags));
    if (fd.get() < 0) {
        // O_NOFOLLOW makes open fail with ELOOP on a link that took the name after the lstat.
        if (errno == ELOOP && !rules.followLinks) return Failure(LoadFailure::NotRegular);
        return Unreadable(errno);
    }
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0) return Unreadable(errno);
    if (const LoadFailure kind = KindOf(opened.st_mode); kind != LoadFailure::None) return Failure(kind);

    // One byte more than a program file tells whether the file goes on.
    std::array<std::uint8_t, kProgramFileSize + 1> bytes{};
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Unreadable(errno);
        }
        // End of file: a shorter file leaves got below 739, and the parser refuses it.
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    LoadedProgram loaded;
    loaded.longer = got > kProgramFileSize;
    // The parser starts from the working record, so ValueKinds that the file does not hold keep
    // their values.
    loaded.record = working;
    loaded.content = ReadProgramFile(std::span(bytes).first(std::min(got, kProgramFileSize)), loaded.record);
    if (loaded.content != ReadResult::Ok || (rules.exactSize && loaded.longer)) {
        loaded.failure = LoadFailure::BadContent;
        // Matters when a file grew after the size check: the parse was Ok and had already replaced
        // the record.
        loaded.record = working;
    } else {
        // All the bytes read go in, the 740th too, since the descriptor already stands after them.
        loaded.stamp = StampAfterReading(fd.get(), std::span(bytes).first(got));
    }
    return loaded;
}

}  // namespace kerumina
