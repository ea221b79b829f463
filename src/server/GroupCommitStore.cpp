/*
 * Lets one submitting thread at a time write for everybody, without a dedicated writer thread.
 * Each caller queues its results with a ticket apiece, then either waits or becomes the committer
 * that drains the queue through Commit. One mutex guards the queue, the committing flag and the
 * done marks, and it is released while the inner store works.
 */
#include "server/GroupCommitStore.h"

namespace server {

void GroupCommitStore::SubmitAll(std::span<const SubmittedResult> results) {
    std::vector<std::shared_ptr<Ticket>> tickets;
    std::unique_lock lock(mutex);
    for (const SubmittedResult& result : results) {
        tickets.push_back(std::make_shared<Ticket>());
        queue.push_back({result, tickets.back()});
    }
    auto allDone = [&] {
        for (const auto& ticket : tickets) {
            if (!ticket->done)
                return false;
        }
        return true;
    };
    // Results queued during a commit miss that batch, so a woken thread checks its own tickets
    // again and may commit next. An empty span has no tickets and returns at once.
    while (!allDone()) {
        if (committing) {
            committed.wait(lock);
            continue;
        }
        // Nobody is committing: this thread takes everything queued so far.
        committing = true;
        std::vector<Pending> batch = std::move(queue);
        queue.clear();
        // Commit takes this mutex itself at its end, so it must be entered unlocked.
        lock.unlock();
        Commit(batch);
        lock.lock();
        committing = false;
        committed.notify_all();
    }
    for (const auto& ticket : tickets) {
        if (ticket->error)
            std::rethrow_exception(ticket->error);
    }
}

std::size_t GroupCommitStore::GetQueuedCount() {
    std::lock_guard lock(mutex);
    return queue.size();
}

void GroupCommitStore::Commit(std::vector<Pending>& batch) {
    std::vector<SubmittedResult> results;
    results.reserve(batch.size());
    for (const Pending& pending : batch)
        results.push_back(pending.result);
    std::exception_ptr error;
    try {
        inner->SubmitAll(results);
    } catch (...) {
        error = std::current_exception();
    }
    // A lone failed post keeps its error without a second try.
    if (error && batch.size() > 1) {
        for (Pending& pending : batch) {
            try {
                inner->Submit(pending.result);
            } catch (...) {
                pending.ticket->error = std::current_exception();
            }
        }
    } else {
        for (Pending& pending : batch)
            pending.ticket->error = error;
    }
    // Marked under the lock by the caller's wake-up; done is read only with the lock held.
    std::lock_guard lock(mutex);
    for (Pending& pending : batch)
        pending.ticket->done = true;
}

}  // namespace server
