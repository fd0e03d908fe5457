// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A case that does not come back ends the test program, named.

#include <QString>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace kel::test {

// Ends the test program with a message naming the case when it has not
// finished within `limit`: a blocking open or an endless read never comes
// back to the event loop, so nothing inside the case could time it out.
class HangGuard {
public:
    HangGuard(QString what, std::chrono::seconds limit)
        : m_what(std::move(what)), m_thread([this, limit] { watch(limit); })
    {
    }
    ~HangGuard()
    {
        {
            std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_one();
        m_thread.join();
    }

private:
    void watch(std::chrono::seconds limit)
    {
        std::unique_lock lock(m_mutex);
        if (m_done.wait_for(lock, limit, [this] { return m_finished; }))
            return;
        std::fprintf(stderr, "FAIL! %s: still running after %lld s, taken for a hang\n",
                     qPrintable(m_what), static_cast<long long>(limit.count()));
        std::fflush(stderr);
        std::_Exit(3);
    }

    QString m_what;
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_thread;  // last: it starts once the rest is set up
};

} // namespace kel::test
