#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace tarnwick {

// Runs file writes one at a time, in the order they were asked for, on a thread of its own, so
// that the thread asking goes on at once and a later content of a file is never overwritten by
// an earlier one. A queued write of a file that has not started yet is dropped when a later one
// of the same file comes: the later content replaces it anyway. The thread starts with the first
// write; the destructor finishes every queued write before it ends it.
class OrderedWriter {
public:
    OrderedWriter() = default;
    ~OrderedWriter();
    OrderedWriter(const OrderedWriter&) = delete;
    OrderedWriter& operator=(const OrderedWriter&) = delete;

    // Queues `write`, which writes `file` and must not throw.
    void enqueue(const std::filesystem::path& file, std::function<void()> write);
    // Returns once no write of `file` is queued or running.
    void wait_for(const std::filesystem::path& file);
    // Returns once no write is queued or running.
    void wait_for_all();

private:
    struct Job {
        std::filesystem::path file;
        std::function<void()> write;
    };

    void run();
    void finish(const std::filesystem::path& file);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> queue_;
    // Writes queued or running, by file.
    std::map<std::filesystem::path, int> pending_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace tarnwick
