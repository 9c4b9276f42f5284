#pragma once

#include <atomic>
#include <fcntl.h>
#include <poll.h>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

// What stands at a path, as stat sees it through links; 0 when nothing does.
inline mode_t fileType(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

// A device node of its own in the test's folder, so that what a test does to it never reaches
// the system's; false where this user may not make one.
inline bool makeDevice(const QString& path, mode_t type, unsigned major, unsigned minor) {
    return ::mknod(QFile::encodeName(path).constData(), type | 0666, makedev(major, minor)) == 0;
}

inline bool makeFifo(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// A listening socket bound at path, for as long as the object lives.
class BoundSocket {
public:
    explicit BoundSocket(const QString& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        qstrncpy(address.sun_path, name.constData(), sizeof address.sun_path);
        ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }
    ~BoundSocket() { ::close(fd_); }
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;

private:
    int fd_;
};

// Reads everything written into a named pipe while it lives, without ever blocking the test:
// it holds the pipe open for reading and writing, so that a writer's open returns at once,
// and collects on its own thread whatever arrives until it is stopped.
class FifoReader {
public:
    explicit FifoReader(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK)),
          thread_([this] { collect(); }) {}
    ~FifoReader() { stop(); }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    // Everything that arrived; call after the writer is done.
    QByteArray stop() {
        if (thread_.joinable()) {
            stopping_ = true;
            thread_.join();
            ::close(fd_);
        }
        return received_;
    }

private:
    void collect() {
        char buffer[65536];
        for (;;) {
            pollfd wait{fd_, POLLIN, 0};
            const bool stopping = stopping_;
            const int ready = ::poll(&wait, 1, stopping ? 0 : 20);
            if (ready > 0) {
                const ssize_t got = ::read(fd_, buffer, sizeof buffer);
                if (got > 0) {
                    received_.append(buffer, got);
                    continue;
                }
            }
            if (stopping)
                return;
        }
    }

    int fd_;
    std::atomic<bool> stopping_ = false;
    QByteArray received_;
    std::thread thread_;
};
