/*
 * Starts a child program with its standard streams on two pipes and reads it line by line. Reap is
 * the one place that collects the child: it sets pid_ to 0 and keeps the status, which IsRunning,
 * Kill and Wait rely on.
 */
#include "support/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

namespace test {

Process::Process(std::vector<std::string> command) {
    // Without this, writing to a child that has gone would end the test program by a signal.
    std::signal(SIGPIPE, SIG_IGN);
    int toChild[2], fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");

    posix_spawn_file_actions_t plumbing;
    posix_spawn_file_actions_init(&plumbing);
    posix_spawn_file_actions_adddup2(&plumbing, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&plumbing, fromChild[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&plumbing, fromChild[1], STDERR_FILENO);
    std::vector<char*> arguments;
    for (std::string& word : command) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    const int error = posix_spawnp(&pid_, arguments[0], &plumbing, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&plumbing);

    // The child has its own copies; were the write end kept here, ReadLine would never see the end
    // of the output.
    close(toChild[0]);
    close(fromChild[1]);
    input_ = fdopen(toChild[1], "w");
    output_ = fdopen(fromChild[0], "r");
    if (error != 0) throw std::runtime_error("cannot start " + command.front());
}

Process::~Process() {
    Kill(SIGKILL);
    Wait();
    std::fclose(input_);
    std::fclose(output_);
}

void Process::WriteLine(const std::string& line) {
    std::fprintf(input_, "%s\n", line.c_str());
    std::fflush(input_);
}

std::string Process::ReadLine() {
    std::string line;
    for (int next; !line.ends_with('\n') && (next = std::fgetc(output_)) != EOF;) line += static_cast<char>(next);
    return line;
}

std::string Process::ReadAll() {
    std::string all;
    // Only the end gives an empty line, as a blank one still holds its newline.
    for (std::string line; !(line = ReadLine()).empty();) all += line;
    return all;
}

bool Process::IsRunning() {
    Reap(WNOHANG);
    return pid_ != 0;
}

void Process::Kill(int signal) {
    if (pid_ != 0) kill(pid_, signal);
}

int Process::Wait() {
    Reap(0);
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -WTERMSIG(status_);
}

void Process::Reap(int options) {
    // Once pid_ is 0 no signal can reach an unrelated process that was given the same number.
    if (pid_ != 0 && waitpid(pid_, &status_, options) == pid_) pid_ = 0;
}

}  // namespace test
