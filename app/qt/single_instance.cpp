#include "app/qt/single_instance.h"

#include <QDir>
#include <QLockFile>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace app {

std::string RuntimeFolder()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime && QDir(runtime).exists())
        return runtime;
    // A folder of our own below the temporary folder, readable only by this user.
    const std::string folder = QDir::tempPath().toStdString() + "/kelva-" + std::to_string(getuid());
    ::mkdir(folder.c_str(), 0700);
    return folder;
}

SingleInstance::SingleInstance(const std::string& lockName)
    : m_path(RuntimeFolder() + "/" + lockName),
      m_lock(std::make_unique<QLockFile>(QString::fromStdString(m_path)))
{
    // Never treat a live holder's lock as stale, however old it is.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::Acquire()
{
    return m_lock->isLocked() || m_lock->tryLock(0);
}

} // namespace app
