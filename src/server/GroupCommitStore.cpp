/*
 * Gathers posts from many threads into shared batches without a thread of its own. Each caller
 * queues its results with tickets, then either sleeps or, when a commit slot is free, takes the
 * whole queue and commits it for everyone. The mutex guards the queue, the slot count and the
 * tickets' done flags, and is released while the inner store works. A caller leaves once its own
 * tickets are done, rethrowing the first error among them.
 */
#include "server/GroupCommitStore.h"

#include <algorithm>
#include <tuple>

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
    // Without a patience the deadline is a year away, which in practice means waiting until the
    // commit ends.
    auto deadline = std::chrono::steady_clock::now() + patience.value_or(std::chrono::hours(24 * 365));
    while (!allDone()) {
        // An empty queue with tickets still open means another thread has them in its batch, so
        // there is nothing to do but wait.
        if (committing >= committers || queue.empty()) {
            if (committed.wait_until(lock, deadline) == std::cv_status::timeout) {
                if (Withdraw(tickets))
                    throw StoreError("the database is not keeping up: posts waited too long for a commit");
                // Taken into a batch: its commit has a deadline of its own.
                committed.wait(lock);
            }
            continue;
        }
        // A commit slot is free: this thread takes everything queued so far.
        ++committing;
        std::vector<Pending> batch = std::move(queue);
        queue.clear();
        // Commit takes this same mutex at its end, so it must not be held here; meanwhile new
        // posts can queue for the next batch.
        lock.unlock();
        Commit(batch);
        lock.lock();
        --committing;
        // Wakes everyone: some find their tickets done, and one of the others can take the freed
        // slot.
        committed.notify_all();
    }
    for (const auto& ticket : tickets) {
        if (ticket->error)
            std::rethrow_exception(ticket->error);
    }
}

// Call with the mutex held. It checks every ticket before erasing anything, so a false result
// leaves the queue as it was.
bool GroupCommitStore::Withdraw(const std::vector<std::shared_ptr<Ticket>>& tickets) {
    auto queued = [&](const std::shared_ptr<Ticket>& ticket) {
        return std::any_of(queue.begin(), queue.end(), [&](const Pending& p) { return p.ticket == ticket; });
    };
    for (const auto& ticket : tickets) {
        if (!ticket->done && !queued(ticket))
            return false;
    }
    std::erase_if(queue, [&](const Pending& p) {
        return std::find(tickets.begin(), tickets.end(), p.ticket) != tickets.end();
    });
    return true;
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
    // Batches committed side by side take their players' rows in one order, so they cannot deadlock.
    std::sort(results.begin(), results.end(), [](const SubmittedResult& a, const SubmittedResult& b) {
        return std::tie(a.platform, a.platformUserId) < std::tie(b.platform, b.platformUserId);
    });
    std::exception_ptr error;
    try {
        inner->SubmitAll(results);
    } catch (...) {
        error = std::current_exception();
    }
    // The retry walks the batch, not the sorted copy, so each error lands on the ticket of the
    // post that caused it.
    if (error && batch.size() > 1) {
        for (Pending& pending : batch) {
            try {
                inner->Submit(pending.result);
            } catch (...) {
                pending.ticket->error = std::current_exception();
            }
        }
    } else {
        // Either the batch went in and error is null, or its only post failed and a retry would
        // just repeat the attempt.
        for (Pending& pending : batch)
            pending.ticket->error = error;
    }
    // Marked under the lock by the caller's wake-up; done is read only with the lock held.
    std::lock_guard lock(mutex);
    for (Pending& pending : batch)
        pending.ticket->done = true;
}

}  // namespace server
