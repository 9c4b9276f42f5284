#include "simulation/LatestRequestRunner.h"

#include <gtest/gtest.h>
#include <mutex>
#include <new>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <semaphore>
#include <vector>

using namespace crosmel;

namespace {

// Serves the events of this thread until the runner has nothing left to do.
void serveUntilIdle(const LatestRequestRunner& runner) {
    const QDeadlineTimer deadline(10000);
    while (runner.busy() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_FALSE(runner.busy());
}

// Jobs that note on which request they were made, where they ran and what was delivered.
struct Recorder {
    std::mutex mutex;
    std::vector<int> ran;
    std::vector<int> delivered;

    LatestRequestRunner::Job job(int id, std::binary_semaphore* gate = nullptr) {
        return [this, id, gate]() -> LatestRequestRunner::Delivery {
            if (gate)
                gate->acquire();
            {
                const std::lock_guard lock(mutex);
                ran.push_back(id);
            }
            return [this, id] { delivered.push_back(id); };
        };
    }
};

} // namespace

TEST(LatestRequestRunner, RequestsWhileOneRunsGiveOneFinalRunForTheLast) {
    Recorder recorder;
    LatestRequestRunner runner;
    std::binary_semaphore gate(0);
    runner.request(recorder.job(1, &gate));
    // Moves of the cut while the first run is in flight: only the last one is run after it.
    for (int id = 2; id <= 6; ++id)
        runner.request(recorder.job(id));
    EXPECT_TRUE(runner.busy());
    gate.release();
    serveUntilIdle(runner);
    EXPECT_EQ(recorder.ran, (std::vector<int>{1, 6}));
    EXPECT_EQ(recorder.delivered, (std::vector<int>{1, 6}));

    // Once idle, the next request runs at once and on its own.
    runner.request(recorder.job(7));
    serveUntilIdle(runner);
    EXPECT_EQ(recorder.ran, (std::vector<int>{1, 6, 7}));
    EXPECT_EQ(recorder.delivered, (std::vector<int>{1, 6, 7}));
}

TEST(LatestRequestRunner, ResultsArriveInTheOwnersThread) {
    LatestRequestRunner runner;
    Qt::HANDLE workThread = nullptr;
    Qt::HANDLE deliveryThread = nullptr;
    runner.request([&]() -> LatestRequestRunner::Delivery {
        workThread = QThread::currentThreadId();
        return [&] { deliveryThread = QThread::currentThreadId(); };
    });
    serveUntilIdle(runner);
    EXPECT_NE(workThread, QThread::currentThreadId());
    EXPECT_EQ(deliveryThread, QThread::currentThreadId());
}

TEST(LatestRequestRunner, GoneRunnerDeliversNothing) {
    Recorder recorder;
    std::binary_semaphore gate(0);
    {
        LatestRequestRunner runner;
        runner.request(recorder.job(1, &gate));
        runner.request(recorder.job(2));
        gate.release();
    } // waits for the first job; the waiting one never starts
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.ran, (std::vector<int>{1}));
    EXPECT_TRUE(recorder.delivered.empty());
}

TEST(LatestRequestRunner, AJobOutOfMemoryDeliversNothingAndTheNextRuns) {
    Recorder recorder;
    LatestRequestRunner runner;
    std::binary_semaphore gate(0);
    runner.request([&gate]() -> LatestRequestRunner::Delivery {
        gate.acquire();
        throw std::bad_alloc();
    });
    runner.request(recorder.job(2));
    gate.release();
    serveUntilIdle(runner);
    EXPECT_EQ(recorder.ran, (std::vector<int>{2}));
    EXPECT_EQ(recorder.delivered, (std::vector<int>{2}));
}
