// SPDX-License-Identifier: GPL-3.0-or-later
#include "child.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Runs another program and collects its output, its peak memory and the reason for a failure.
// runChild() prepares arguments and environment, opens two pipes, spawns the child, drains the
// pipes until they close or time runs out, then reaps it. startNs comes from the monotonic clock,
// so a child that prints a reading of the same clock can be timed from its start, with
// valueAfter() picking out the number.
extern char **environ;

namespace kelbench {

// Only differences between two readings mean anything; setting the system's date does not disturb
// them.
long long monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// The key must open the line and be followed by a space: for "rss", the line "rss 120" gives 120
// and "rssmax 5" is passed over. The first match wins. A missing key gives -1, a value that is no
// number 0.
long long valueAfter(const QByteArray &output, const char *key)
{
    const QByteArray prefix = QByteArray(key) + ' ';
    for (const QByteArray &line : output.split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().toLongLong();
    return -1;
}

ChildRun runChild(const QString &program, const QStringList &arguments,
                  const QStringList &extraEnv, int timeoutMs)
{
    ChildRun run;

    // Everything the child needs is prepared before the clock starts, so
    // the parent's own work does not count against the child.
    std::vector<QByteArray> argStore{program.toLocal8Bit()};
    for (const QString &a : arguments)
        argStore.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    // These pointers lead into argStore, which must stay alive and unchanged until the spawn.
    for (QByteArray &a : argStore)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<QByteArray> envStore;
    for (char **e = environ; *e; ++e)
        envStore.emplace_back(*e);
    for (const QString &e : extraEnv)
        envStore.push_back(e.toLocal8Bit());
    std::vector<char *> envp;
    for (QByteArray &e : envStore)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int out[2], err[2];
    if (pipe(out) != 0) {
        run.error = QStringLiteral("pipe: %1").arg(std::strerror(errno));
        return run;
    }
    if (pipe(err) != 0) {
        run.error = QStringLiteral("pipe: %1").arg(std::strerror(errno));
        close(out[0]);
        close(out[1]);
        return run;
    }

    // posix_spawn() starts the child without copying this process's page
    // tables, as fork() would: that copy would count against the child.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    for (int fd : {out[0], out[1], err[0], err[1]})
        posix_spawn_file_actions_addclose(&actions, fd);

    pid_t pid = 0;
    run.startNs = monotonicNs();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        run.error = QStringLiteral("cannot start %1: %2").arg(program, std::strerror(spawned));
        for (int fd : {out[0], out[1], err[0], err[1]})
            close(fd);
        return run;
    }
    // The parent must drop its write ends, or the pipes would never report their end and the loop
    // would last until the deadline.
    close(out[1]);
    close(err[1]);

    const long long deadline = run.startNs + static_cast<long long>(timeoutMs) * 1000000LL;
    bool timedOut = false;
    char buffer[4096];
    // Both pipes are drained until the child has closed them, so that a
    // chatty stderr can never block it.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    QByteArray *sinks[2] = {&run.output, &run.errors};
    int openPipes = 2;
    while (openPipes > 0) {
        // The limit covers the whole run, not each wait. Less than one millisecond left rounds to
        // 0 and counts as elapsed.
        const long long left = (deadline - monotonicNs()) / 1000000LL;
        if (left <= 0) {
            timedOut = true;
            break;
        }
        const int r = poll(fds, 2, static_cast<int>(left));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0) {
            timedOut = r == 0;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, n);
            } else {
                close(fds[i].fd);
                // poll() skips negative descriptors, so the other pipe is still watched alone.
                fds[i].fd = -1;
                --openPipes;
            }
        }
    }
    for (const pollfd &p : fds)
        if (p.fd >= 0)
            close(p.fd);
    // A child that hangs has to be killed first, or the wait below would block.
    if (timedOut)
        kill(pid, SIGKILL);

    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    run.maxRssKiB = usage.ru_maxrss;

    // Tested first, as a child killed for its delay would otherwise be reported as ended by a
    // signal.
    if (timedOut)
        run.error = QStringLiteral("no answer within %1 ms").arg(timeoutMs);
    else if (!WIFEXITED(status))
        run.error = QStringLiteral("ended by signal %1").arg(WTERMSIG(status));
    else if (WEXITSTATUS(status) != 0)
        run.error = QStringLiteral("exit status %1").arg(WEXITSTATUS(status));
    else
        run.ok = true;
    if (!run.ok && !run.errors.isEmpty())
        run.error += QStringLiteral(" (stderr: %1)")
                         .arg(QString::fromLocal8Bit(run.errors.trimmed().right(300)));
    return run;
}

} // namespace kelbench
