#include "simulation/LatestRequestRunner.h"

#include <new>
#include <utility>

namespace crosmel {

LatestRequestRunner::LatestRequestRunner(QObject* parent) : QObject(parent) {
    pool_.setMaxThreadCount(1);
}

LatestRequestRunner::~LatestRequestRunner() {
    waiting_.reset();
    pool_.waitForDone();
}

void LatestRequestRunner::request(Job job) {
    if (inFlight_) {
        waiting_ = std::move(job);
        return;
    }
    start(std::move(job));
}

void LatestRequestRunner::start(Job job) {
    inFlight_ = true;
    ++started_;
    pool_.start([this, job = std::move(job)] {
        Delivery deliver;
        try {
            deliver = job();
        } catch (const std::bad_alloc&) {
            // A job that ran out of memory delivers nothing; the runner goes on with the next.
        }
        // Posted to the owner's thread; dropped there if the runner is gone by then.
        QMetaObject::invokeMethod(
            this, [this, deliver = std::move(deliver)] { finished(deliver); },
            Qt::QueuedConnection);
    });
}

void LatestRequestRunner::finished(const Delivery& deliver) {
    if (waiting_) {
        Job next = std::move(*waiting_);
        waiting_.reset();
        start(std::move(next));
    } else {
        inFlight_ = false;
    }
    if (deliver)
        deliver();
}

} // namespace crosmel
