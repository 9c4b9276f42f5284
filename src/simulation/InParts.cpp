#include "simulation/InParts.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace crosmel {

namespace {

// The threads besides the caller's: a few. On a shared machine some of them start late; as
// nobody waits for a thread to start, a late one only takes what is left.
std::size_t threadCount() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return static_cast<std::size_t>(std::clamp(cores, 1, 9) - 1);
}

// A few threads kept for the whole program that take parts of one caller's work at a time.
// Handing them work allocates nothing, so that a run that is short of memory can still be
// split or given up cleanly; a thread that cannot be started leaves its parts to the others.
class PartThreads {
public:
    static PartThreads& instance() {
        static PartThreads threads;
        return threads;
    }

    ~PartThreads() {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_)
            thread.join();
    }

    // Runs work(part) for every part 0 .. parts - 1, the caller taking parts as the threads do.
    // False, having run nothing, while another caller has the threads.
    bool run(int parts, const std::function<void(int)>& work) {
        const std::unique_lock busy(use_, std::try_to_lock);
        if (!busy.owns_lock())
            return false;
        startThreads(static_cast<std::size_t>(parts - 1));
        {
            const std::lock_guard lock(mutex_);
            work_ = &work;
            parts_ = parts;
            next_ = 0;
            finished_ = 0;
        }
        // Waking the threads can keep the caller off its processor for a while; no part waits
        // for it meanwhile.
        wake_.notify_all();
        std::unique_lock lock(mutex_);
        while (next_ < parts_) {
            const int part = next_++;
            lock.unlock();
            work(part);
            lock.lock();
            ++finished_;
        }
        done_.wait(lock, [this] { return finished_ == parts_; });
        work_ = nullptr;
        return true;
    }

private:
    PartThreads() = default;

    void startThreads(std::size_t wanted) {
        wanted = std::min(wanted, threadCount());
        while (threads_.size() < wanted) {
            try {
                threads_.emplace_back([this] { takeParts(); });
            } catch (const std::exception&) {
                return; // the parts go to the threads there are
            }
        }
    }

    void takeParts() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || (work_ && next_ < parts_); });
            if (stop_)
                return;
            const int part = next_++;
            const std::function<void(int)>& work = *work_;
            lock.unlock();
            work(part);
            lock.lock();
            if (++finished_ == parts_)
                done_.notify_all();
        }
    }

    std::mutex use_; // held by the caller whose work the threads take
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<std::thread> threads_;
    const std::function<void(int)>* work_ = nullptr;
    int parts_ = 0;
    int next_ = 0;     // the next part nobody took yet
    int finished_ = 0; // parts done
    bool stop_ = false;
};

} // namespace

int defaultParts() {
    // More parts than threads: whoever is free takes the next, the caller too, so that a
    // thread the system starts late or stops for a while holds up only a small part.
    return std::min(static_cast<int>(threadCount() + 1) * 4, MaxParts);
}

int columnPartsFor(long long lines) {
    constexpr long long FewestLinesInParts = 64;
    return lines < FewestLinesInParts ? 1 : defaultParts();
}

void inParts(int parts, int count, const std::function<void(int first, int end, int part)>& work) {
    parts = std::clamp(parts, 1, std::clamp(count, 1, MaxParts));
    if (parts == 1) {
        work(0, count, 0);
        return;
    }
    // Nothing here allocates, so that a run short of memory fails only in its own work.
    struct Split {
        const std::function<void(int, int, int)>& work;
        int parts;
        int count;
        std::array<std::exception_ptr, MaxParts> failures;
    } split{work, parts, count, {}};
    const std::function<void(int)> runPart = [&split](int part) {
        const auto start = [&split](int k) {
            return static_cast<int>(static_cast<long long>(k) * split.count / split.parts);
        };
        try {
            split.work(start(part), start(part + 1), part);
        } catch (const std::bad_alloc&) {
            split.failures[static_cast<std::size_t>(part)] = std::current_exception();
        }
    };
    // While the threads work for another caller, this one does all its parts itself.
    if (!PartThreads::instance().run(parts, runPart)) {
        for (int part = 0; part < parts; ++part)
            runPart(part);
    }
    for (const std::exception_ptr& failure : split.failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
}

} // namespace crosmel
