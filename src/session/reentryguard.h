#pragma once

// A lock for state that only the user-interface thread touches: it guards
// against re-entry, never against another thread. Taking it while it is held
// is a bug (a locking call made inside a locked section); the debug build
// asserts on it, a release build reports it and carries on rather than
// blocking the thread for good.
class ReentryGuard {
public:
    explicit ReentryGuard(const char *name);
    ReentryGuard(const ReentryGuard &) = delete;
    ReentryGuard &operator=(const ReentryGuard &) = delete;

    void lock();
    void unlock();
    bool isLocked() const { return m_locked; }

private:
    const char *m_name;
    bool m_locked = false;
};
