#pragma once

#include <functional>
#include <optional>
#include <QObject>
#include <QThreadPool>

namespace crosmel {

// Runs jobs one at a time on a thread of its own and hands each result back in the thread
// that owns the runner, so that the owner's events are served while a job runs. At most one
// job is in flight; requests made meanwhile wait in a single place, each replacing the one
// before, so that after a burst of requests only the latest runs.
class LatestRequestRunner : public QObject {
public:
    // The job's work runs on the runner's thread; what it returns then runs in the owner's. A
    // job that runs out of memory (std::bad_alloc) delivers nothing.
    using Delivery = std::function<void()>;
    using Job = std::function<Delivery()>;

    explicit LatestRequestRunner(QObject* parent = nullptr);
    // Waits for the job in flight; its result is not delivered.
    ~LatestRequestRunner() override;

    void request(Job job);
    // A job is in flight or waiting.
    bool busy() const { return inFlight_; }
    // How many jobs have been started so far.
    long long started() const { return started_; }

private:
    void start(Job job);
    void finished(const Delivery& deliver);

    QThreadPool pool_;
    bool inFlight_ = false;
    long long started_ = 0;
    std::optional<Job> waiting_;
};

} // namespace crosmel
