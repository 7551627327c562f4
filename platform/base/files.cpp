#include "base/files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>

namespace platform::files {
namespace {

namespace fs = std::filesystem;

std::mutex watcherLock;
std::shared_ptr<const StepWatcher> watcher;  // shared, so that a step under way keeps it while it is replaced

void Watch(Step step, const std::string& path) {
    std::shared_ptr<const StepWatcher> current;
    {
        const std::scoped_lock lock(watcherLock);
        current = watcher;
    }
    if (current) (*current)(step, path);
}

std::error_code LastError() { return {errno, std::generic_category()}; }

void Check(std::error_code error, std::string_view verb, const std::string& path) {
    if (error) throw FileError(fmt::format("cannot {} {}: {}", verb, path, error.message()));
}

class OpenFile {
public:
    OpenFile(const std::string& path, int flags, mode_t mode = 0644)
        : path_(path), descriptor_(open(path.c_str(), flags | O_CLOEXEC, mode)) {
        if (descriptor_ < 0) Check(LastError(), flags == O_RDONLY ? "read" : "write", path);
    }
    OpenFile(const OpenFile&) = delete;
    ~OpenFile() { close(descriptor_); }

    template <class Buffer>
    Buffer ReadAll() {
        Buffer content;
        char chunk[1 << 16];
        for (;;) {
            const ssize_t count = read(descriptor_, chunk, sizeof chunk);
            if (count == 0) return content;
            if (count > 0) content.insert(content.end(), chunk, chunk + count);
            if (count < 0 && errno != EINTR) Check(LastError(), "read", path_);
        }
    }

    void Write(ByteView rest) {
        while (!rest.empty()) {
            const ssize_t count = write(descriptor_, rest.data(), rest.size());
            if (count >= 0) rest = rest.subspan(count);
            if (count < 0 && errno != EINTR) Check(LastError(), "write", path_);
        }
    }

    void Sync() {
        if (fsync(descriptor_) != 0) Check(LastError(), "write", path_);
    }

private:
    std::string path_;
    int descriptor_;
};

}  // namespace

bool IsFile(const std::string& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

bool IsFolder(const std::string& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

uint64_t Size(const std::string& path) {
    std::error_code error;
    const uint64_t size = fs::file_size(path, error);
    Check(error, "read", path);
    return size;
}

Bytes ReadBytes(const std::string& path) { return OpenFile(path, O_RDONLY).ReadAll<Bytes>(); }
std::string ReadText(const std::string& path) { return OpenFile(path, O_RDONLY).ReadAll<std::string>(); }

void Replace(const std::string& path, ByteView content, Access access) {
    static std::atomic<unsigned> serial = 0;
    const std::string draft = fmt::format("{}.{}-{}.tmp", path, getpid(), serial++);
    MakeFolders(FolderOf(path));
    try {
        OpenFile(draft, O_WRONLY | O_CREAT | O_TRUNC, access == Access::OwnerOnly ? 0600 : 0644).Write(content);
        Move(draft, path);
    } catch (const FileError&) {
        unlink(draft.c_str());
        throw;
    }
}

void Replace(const std::string& path, std::string_view content, Access access) {
    Replace(path, AsBytes(content), access);
}

// "<path>.<process>-<serial>.tmp", as Replace names them.
bool IsDraft(std::string_view path) {
    constexpr std::string_view kEnd = ".tmp";
    if (!path.ends_with(kEnd)) return false;
    const std::string_view stem = path.substr(0, path.size() - kEnd.size());
    const size_t dot = stem.rfind('.');
    if (dot == stem.npos || dot == 0 || stem[dot - 1] == '/') return false;
    const std::string_view mark = stem.substr(dot + 1);
    const size_t dash = mark.find('-');
    const auto digits = [](std::string_view part) {
        return !part.empty() && std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; });
    };
    return dash != mark.npos && digits(mark.substr(0, dash)) && digits(mark.substr(dash + 1));
}

void Append(const std::string& path, std::string_view content) {
    MakeFolders(FolderOf(path));
    OpenFile(path, O_WRONLY | O_CREAT | O_APPEND).Write(AsBytes(content));
}

void Move(const std::string& from, const std::string& to) {
    Sync(from);
    Rename(from, to);
}

void Rename(const std::string& from, const std::string& to) {
    MakeFolders(FolderOf(to));
    Watch(Step::Rename, to);
    if (rename(from.c_str(), to.c_str()) != 0) Check(LastError(), "write", to);
}

void Sync(const std::string& path) {
    OpenFile file(path, O_RDONLY);
    Watch(Step::Sync, path);
    file.Sync();
}

void MakeFolders(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    Check(error, "make the folder", path);
}

void Remove(const std::string& path) {
    std::error_code error;
    fs::remove_all(path, error);
    Check(error, "remove", path);
}

std::vector<std::string> List(const std::string& folder) {
    std::vector<std::string> paths;
    if (!IsFolder(folder)) return paths;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->is_regular_file()) paths.push_back(entry->path().lexically_relative(folder));
    }
    Check(error, "list", folder);
    std::ranges::sort(paths);
    return paths;
}

std::string FolderOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == path.npos ? "." : std::string(path.substr(0, std::max<size_t>(slash, 1)));
}

bool StaysInside(std::string_view relative) {
    if (relative.empty() || relative.front() == '/') return false;
    if (relative.find('\\') != relative.npos || relative.find('\0') != relative.npos) return false;
    const fs::path path(relative);
    return std::ranges::none_of(path, [](const fs::path& step) { return step == ".."; }) && path.has_filename() &&
           path.filename() != ".";
}

std::string ProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

StepWatcher SetStepWatcher(StepWatcher replacement) {
    auto next = replacement ? std::make_shared<const StepWatcher>(std::move(replacement)) : nullptr;
    const std::scoped_lock lock(watcherLock);
    std::swap(watcher, next);
    return next ? *next : StepWatcher();
}

}  // namespace platform::files
