#pragma once
// One running Ovalix per user: a lock file in the user's runtime folder
// ($XDG_RUNTIME_DIR, else a private folder in the temporary folder). The lock
// holds the process id, so a lock left by a crashed run is taken over.
#include <memory>
#include <string>

class QLockFile;

namespace app {

class SingleInstance {
public:
    // lockName: file name of the lock, e.g. "OVALIX.lock".
    explicit SingleInstance(const std::string& lockName);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process now holds the lock; false when another live
    // process holds it.
    bool Acquire();
    const std::string& LockPath() const { return m_path; }

private:
    std::string m_path;
    std::unique_ptr<QLockFile> m_lock;
};

// The folder the lock lives in; created (mode 0700) when missing.
std::string RuntimeFolder();

} // namespace app
