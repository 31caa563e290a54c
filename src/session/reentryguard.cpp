/*
 * Holds one flag, not a count: after a nested lock() in a release build, the first unlock()
 * already releases it for both sections.
 */
#include "session/reentryguard.h"

#include "core/logging.h"

ReentryGuard::ReentryGuard(const char *name)
    : m_name(name)
{
}

void ReentryGuard::lock()
{
    Q_ASSERT_X(!m_locked, m_name, "locked again inside its own locked section");
    if (m_locked)
        qCWarning(lcCore) << m_name << "locked again inside its own locked section";
    m_locked = true;
}

void ReentryGuard::unlock()
{
    Q_ASSERT_X(m_locked, m_name, "unlocked while not locked");
    m_locked = false;
}
