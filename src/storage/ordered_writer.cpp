/*
 * Moves file writes onto a single worker thread that works through a FIFO of Jobs. One mutex
 * guards the queue, the per-file pending_ counts and stopping_. One condition variable, changed_,
 * wakes the worker for new work and wakes waiters when a write is done. enqueue adds to pending_
 * only when it adds a queue entry, and finish takes one off after that entry's write has run, so
 * each count matches the entries not yet done.
 */
#include "storage/ordered_writer.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace tarnwick {

OrderedWriter::~OrderedWriter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void OrderedWriter::enqueue(const std::filesystem::path& file, std::function<void()> write) {
    {
        const std::lock_guard lock(mutex_);
        // The thread is started under the lock, so two callers cannot both start one.
        if (!thread_.joinable()) {
            try {
                thread_ = std::thread([this] { run(); });
            } catch (const std::system_error&) {
                // No thread to be had: nothing is queued either, so write here and now.
                write();
                return;
            }
        }
        const auto superseded = std::find_if(queue_.begin(), queue_.end(),
                                             [&](const Job& job) { return job.file == file; });
        if (superseded != queue_.end()) {
            // pending_ is not raised here, because this entry still gets exactly one finish.
            superseded->write = std::move(write);  // keeps its place; nothing else waits on it
        } else {
            queue_.push_back(Job{file, std::move(write)});
            // A running write of the same file has already left the queue, so a new write of that
            // file gets its own entry and the count goes to 2.
            ++pending_[file];
        }
    }
    changed_.notify_all();
}

void OrderedWriter::wait_for(const std::filesystem::path& file) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !pending_.contains(file); });
}

void OrderedWriter::wait_for_all() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return pending_.empty(); });
}

void OrderedWriter::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            // The worker returns only when it is stopping and the queue is empty, so the
            // destructor's join waits for every queued write.
            if (queue_.empty()) {
                return;
            }
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // The write runs outside the lock, so enqueue and the waiters are not held up by it.
        job.write();
        finish(job.file);
    }
}

void OrderedWriter::finish(const std::filesystem::path& file) {
    {
        const std::lock_guard lock(mutex_);
        const auto entry = pending_.find(file);
        // The entry is always there, because enqueue raised it before the job could be taken.
        if (--entry->second == 0) {
            pending_.erase(entry);
        }
    }
    changed_.notify_all();
}

}  // namespace tarnwick
