#pragma once
// Test helpers that need a process of their own: running a check as another
// user, or on a small tmpfs that fills up, without touching the test's own
// process. The child reports by its exit code and writes what went wrong to
// stderr.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform::test {

// The child could not make the set-up (no mount namespace, no other user):
// the test is skipped with the child's reason on stderr.
inline constexpr int kChildCannotSetUp = 77;

// Runs body in a forked child and gives its exit code; -1 when the child
// died of a signal or ran past the timeout (it is killed then).
inline int runInChild(const std::function<int()>& body, std::chrono::seconds timeout = std::chrono::seconds(120))
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        int code = 1;
        try {
            code = body();
        } catch (...) {
            code = 1;
        }
        std::fflush(nullptr);
        ::_exit(code);
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (done < 0 || std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// In the child: a tmpfs of `bytes` over `folder`, seen only by this process
// (a mount namespace of its own). False with the reason on stderr.
inline bool mountSmallTmpfs(const std::string& folder, std::size_t bytes)
{
    if (::unshare(CLONE_NEWNS) != 0) {
        std::fprintf(stderr, "no mount namespace here: unshare: %s\n", std::strerror(errno));
        return false;
    }
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + std::to_string(bytes)).c_str()) != 0) {
        std::fprintf(stderr, "cannot mount a tmpfs: %s\n", std::strerror(errno));
        return false;
    }
    return true;
}

// In the child: the user nobody from here on. False with the reason on stderr.
inline bool becomeNobody()
{
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) {
        std::fprintf(stderr, "there is no user nobody\n");
        return false;
    }
    if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) {
        std::fprintf(stderr, "cannot become nobody: %s\n", std::strerror(errno));
        return false;
    }
    return true;
}

// Checks for a body that may run in a child: each failure is written to
// stderr; code() is the body's exit code.
class ChildChecks {
public:
    explicit ChildChecks(std::string what) : m_what(std::move(what)) {}
    void expect(bool ok, const std::string& check)
    {
        if (!ok) {
            std::fprintf(stderr, "%s: %s\n", m_what.c_str(), check.c_str());
            ++m_failures;
        }
    }
    int code() const { return m_failures == 0 ? 0 : 1; }

private:
    std::string m_what;
    int m_failures = 0;
};

// Runs body (0: passed) with `folder` read-only (0555) to whoever runs it, and
// makes the folder writable again afterwards. Root writes anywhere, so as root
// body runs as nobody in a child, with `nobodysFile` given to nobody first.
// kChildCannotSetUp (with the reason on stderr) when that cannot be arranged.
inline int runWithReadOnlyFolder(const std::string& folder, const std::string& nobodysFile,
                                 const std::function<int()>& body)
{
    // nobody must reach the folder through its parent.
    const std::string parent = folder.substr(0, folder.find_last_of('/'));
    if (::chmod(parent.c_str(), 0755) != 0) {
        std::fprintf(stderr, "cannot open %s to others: %s\n", parent.c_str(), std::strerror(errno));
        return 1;
    }
    const passwd* nobody = ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
    if (::geteuid() == 0 && !nobody) {
        std::fprintf(stderr, "running as root and there is no user nobody to drop to\n");
        return kChildCannotSetUp;
    }
    if (nobody && ::chown(nobodysFile.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
        std::fprintf(stderr, "cannot give %s to nobody: %s\n", nobodysFile.c_str(), std::strerror(errno));
        return 1;
    }
    if (::chmod(folder.c_str(), 0555) != 0) {
        std::fprintf(stderr, "cannot make %s read-only: %s\n", folder.c_str(), std::strerror(errno));
        return 1;
    }
    const int code = nobody ? runInChild([&] { return becomeNobody() ? body() : kChildCannotSetUp; }) : body();
    ::chmod(folder.c_str(), 0755);
    return code;
}

} // namespace platform::test

// Runs a child's check: fails the test on a non-zero code (the child said why
// on stderr), skips it when the child could not set up.
#define KELVA_EXPECT_CHILD_PASSES(code)                                                              \
    do {                                                                                             \
        const int kelvaChildCode = (code);                                                           \
        if (kelvaChildCode == ::platform::test::kChildCannotSetUp)                                   \
            GTEST_SKIP() << "the child process could not set up (reason on stderr)";                 \
        EXPECT_EQ(kelvaChildCode, 0) << "the child process failed (what, on stderr; -1: crashed)";   \
    } while (false)
