// Another program, talked to over its standard input and output. It is killed when this goes.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

namespace test {

class Process {
public:
    // The program is looked for on the PATH. Its error output comes with its output.
    explicit Process(std::vector<std::string> command);
    Process(const Process&) = delete;
    ~Process();

    void WriteLine(const std::string& line);
    // Empty at the end of the output.
    std::string ReadLine();
    std::string ReadAll();

    bool IsRunning();
    void Kill(int signal);
    // The exit status, or minus the signal that ended it.
    int Wait();

private:
    void Reap(int options);

    pid_t pid_ = 0;
    int status_ = 0;
    std::FILE *input_ = nullptr, *output_ = nullptr;
};

}  // namespace test
