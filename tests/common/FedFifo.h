// A FIFO in place of a data file, with a writer of its own, for the tests
// that a reader refuses a name that is no file without waiting on it.
#pragma once

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <thread>

// The FIFO is made at `path` and fed with `text` over and over, more than a
// pipe holds, by a writer that ends when nobody is left to read. A reader
// that takes the FIFO for a file reads it to its end (and loads what it
// holds), so that a test of the refusal fails rather than hangs; a reader
// that refuses it at once leaves the writer to end when the FIFO's last
// reader goes, with the object.
class FedFifo {
public:
    FedFifo(const std::string& path, const std::string& text)
    {
        if (text.empty() || mkfifo(path.c_str(), 0600) != 0)
            return;
        // A reader that never reads holds the FIFO open, so that the writer
        // opens without waiting and the FIFO keeps what it is given.
        m_keep = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        m_write = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (m_keep < 0 || m_write < 0)
            return;
        std::string bytes;
        while (bytes.size() < (1u << 18))
            bytes += text;
        fcntl(m_write, F_SETFL, fcntl(m_write, F_GETFL) & ~O_NONBLOCK);
        m_writer = std::thread([fd = m_write, bytes] {
            // EPIPE, not the signal: the writer learns that the readers are gone.
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
            for (size_t at = 0; at < bytes.size();) {
                const ssize_t n = write(fd, bytes.data() + at, bytes.size() - at);
                if (n <= 0)
                    break;
                at += static_cast<size_t>(n);
            }
            close(fd); // a SIGPIPE left pending is the thread's own and ends with it
        });
    }
    ~FedFifo()
    {
        if (m_keep >= 0)
            close(m_keep);
        if (m_writer.joinable())
            m_writer.join();
        else if (m_write >= 0)
            close(m_write);
    }
    FedFifo(const FedFifo&) = delete;
    FedFifo& operator=(const FedFifo&) = delete;

    bool Made() const { return m_keep >= 0 && m_write >= 0; }

private:
    int m_keep = -1;
    int m_write = -1;
    std::thread m_writer;
};
