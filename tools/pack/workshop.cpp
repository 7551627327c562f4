/*
 * Runs external programs on in-memory files, spreads indexed work over threads, and keeps results
 * on disk under a hash of their recipe. RunProgram waits for the child before it reads the output,
 * so neither side can block on a full pipe.
 */
#include "pack/workshop.h"

#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>

#include "base/digest.h"
#include "base/files.h"
#include "pack/content.h"

namespace pack {
namespace {

// Unlike a pipe it never fills up, and a program can seek in it to finish a header.
class MemoryFile {
public:
    // pwrite leaves the file offset at 0, where the child starts reading. It also fails on the -1
    // of a failed memfd_create, even without content.
    explicit MemoryFile(std::string_view content = {}) : descriptor_(memfd_create("pack", MFD_CLOEXEC)) {
        if (pwrite(descriptor_, content.data(), content.size(), 0) != std::ssize(content)) Fail();
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    ~MemoryFile() { close(descriptor_); }

    int Descriptor() const { return descriptor_; }

    Bytes Read() const {
        Bytes bytes(lseek(descriptor_, 0, SEEK_END));
        if (pread(descriptor_, bytes.data(), bytes.size(), 0) != std::ssize(bytes)) Fail();
        return bytes;
    }

private:
    [[noreturn]] static void Fail() { throw Error(std::string("no scratch file: ") + std::strerror(errno)); }

    int descriptor_;
};

}  // namespace

Bytes RunProgram(const std::vector<std::string>& command, std::string_view input) {
    const MemoryFile in(input), out, complaints;
    std::vector<char*> arguments;
    for (const std::string& word : command) arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 lose the close-on-exec flag, so the child keeps just these three.
    posix_spawn_file_actions_adddup2(&actions, in.Descriptor(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out.Descriptor(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, complaints.Descriptor(), STDERR_FILENO);
    pid_t child = 0;
    // The error is the return value; errno is not used.
    const int failure = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) throw Error("cannot run " + command[0] + ": " + std::strerror(failure));

    // Zero means a normal exit with code 0; death by a signal gives another value. Starting at -1
    // makes a failed wait count as failure.
    int status = -1;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) continue;
    if (status == 0) return out.Read();
    const std::string complaint(AsText(complaints.Read()));
    throw Error(command[0] + " failed: " + complaint.substr(0, complaint.find('\n')));
}

void InParallel(size_t count, const std::function<void(size_t)>& work) {
    std::vector<std::exception_ptr> failures(count);
    std::atomic<size_t> next = 0;
    const auto takeTurns = [&] {
        for (size_t index; (index = next++) < count;) {
            try {
                work(index);
            } catch (...) {
                // Each index has its own slot, so no lock is needed, and the remaining work goes
                // on.
                failures[index] = std::current_exception();
            }
        }
    };
    {
        std::vector<std::jthread> others;
        // This may be 0 where the number of cores is unknown; the calling thread then does
        // everything.
        const size_t threads = std::min<size_t>(count, std::thread::hardware_concurrency());
        while (others.size() + 1 < threads) others.emplace_back(takeTurns);
        // Leaving the block joins the other threads, so the failures are complete when read.
        takeTurns();
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) std::rethrow_exception(failure);
    }
}

Bytes Cache::Get(std::string_view recipe, const std::function<Bytes()>& make) const {
    const std::string path = PathOf(recipe);
    if (files::IsFile(path)) return files::ReadBytes(path);
    // Made outside the lock, so slow work runs in parallel; two threads with one recipe may both
    // make it.
    Bytes made = make();
    // Two sources may share a recipe, and so a file.
    static std::mutex writing;
    const std::scoped_lock lock(writing);
    files::Replace(path, made);
    return made;
}

bool Cache::Has(std::string_view recipe) const { return files::IsFile(PathOf(recipe)); }

std::string Cache::PathOf(std::string_view recipe) const { return folder_ + "/" + ToHex(Sha1(AsBytes(recipe))); }

}  // namespace pack
