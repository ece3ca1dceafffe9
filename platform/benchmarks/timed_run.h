#pragma once
// Runs a program to its end for a benchmark that compares whole processes:
// wall time and peak resident memory of the child, standard input and output
// taken from and sent to files. Header-only, for benchmarks alone.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace bench {

struct TimedRun {
    bool ok = false;      // started and ended with exit code 0
    double seconds = 0;   // wall time from start to end
    double peakMiB = 0;   // the child's largest resident set
};

// The program a benchmark runs: the one named by the environment variable
// (to measure another build of it, e.g. the one before a change), else the
// one built beside the benchmark.
inline std::string Program(const char* variable, const char* built)
{
    const char* chosen = std::getenv(variable);
    return chosen && *chosen ? chosen : built;
}

inline TimedRun RunTimed(const std::vector<std::string>& args, const std::string& input = "/dev/null",
                         const std::string& output = "/dev/null")
{
    TimedRun run;
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMiB = double(usage.ru_maxrss) / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

} // namespace bench
