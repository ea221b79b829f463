#include "engine/web/WebStore.h"

#include <emscripten.h>

#include <utility>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"

namespace engine {

namespace {

struct StoreState {
    std::function<void()> waiting;
    std::function<void()> ready;
    int copies = 0;
};

StoreState& State() {
    static StoreState state;
    return state;
}

// clang-format off
EM_JS(void, sorabi_store_open, (const char* dir), {
    const path = UTF8ToString(dir);
    const mount = () => {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
        FS.syncfs(true, (error) => {
            if (error) console.warn('[Store]: reading the saved game failed: ' + error);
            // IDBFS drops a failed write's error and never answers when the browser aborts the copy's
            // transaction as it commits (a full quota does that): the copies' transactions are watched here.
            const db = IDBFS.dbs[path];
            if (db && !db.sorabiWatched) {
                db.sorabiWatched = true;
                const begin = db.transaction.bind(db);
                db.transaction = (...args) => {
                    const tx = begin(...args);
                    const s = Module.sorabiStore;
                    const finish = s && s.finish;
                    if (!finish) return tx;
                    s.tx = tx;
                    let failure = null;
                    tx.addEventListener('error', (e) => {
                        failure = failure || (e.target && e.target.error);
                        try { tx.abort(); } catch (ignored) {}
                    });
                    tx.addEventListener('abort', () => {
                        finish(tx.error || failure || new Error('the browser ended the copy'), true);
                    });
                    return tx;
                };
            }
            Module.ccall('sorabi_store_ready', null, [], []);
        });
    };
    // One tab holds the lock for as long as it is open; another waits for it and says so meanwhile.
    if (!navigator.locks) { mount(); return; }
    navigator.locks.request('sorabi-game', {ifAvailable: true}, (lock) => {
        if (lock) { mount(); return new Promise(() => {}); }
        Module.ccall('sorabi_store_waiting', null, [], []);
        navigator.locks.request('sorabi-game', () => { mount(); return new Promise(() => {}); });
    });
});

EM_JS(void, sorabi_store_copy, (int soonMs), {
    const s = Module.sorabiStore || (Module.sorabiStore = {busy: false, again: false, timer: 0});
    const run = () => {
        if (s.timer) { clearTimeout(s.timer); s.timer = 0; }
        if (s.busy) { s.again = true; return; }
        s.busy = true;
        let finished = false;
        const finish = (error, aborted) => {
            if (finished) return;
            finished = true;
            s.finish = null;
            // A copy that fails is taken back whole: IndexedDB keeps the last copy that went through.
            if (error && s.tx && !aborted) { try { s.tx.abort(); } catch (ignored) {} }
            // IDBFS counts its copies in flight and never hears of an aborted one.
            if (aborted && FS.syncFSRequests > 0) FS.syncFSRequests--;
            s.tx = null;
            s.busy = false;
            let kind = 0;
            let detail = "";
            if (error) {
                const name = (error && error.name) || "";
                detail = String((error && error.message) || error);
                kind = name === 'QuotaExceededError' || /quota/i.test(detail) ? 1 : 2;
            }
            Module.ccall('sorabi_store_copied', null, ['number', 'string'], [kind, detail]);
            if (s.again) { s.again = false; run(); }
        };
        s.finish = finish;
        try {
            FS.syncfs(false, (error) => finish(error, false));
        } catch (error) {
            finish(error, false);
        }
    };
    if (soonMs <= 0) { run(); return; }
    if (!s.timer) s.timer = setTimeout(run, soonMs);
    if (!s.listening) {
        s.listening = true;
        addEventListener('pagehide', run);
        document.addEventListener('visibilitychange', () => { if (document.hidden) run(); });
    }
});
// clang-format on

}  // namespace

void WebStore::Open(const std::string& directory, std::function<void()> waiting,
                    std::function<void()> ready) {
    State().waiting = std::move(waiting);
    State().ready = std::move(ready);
    sorabi_store_open(directory.c_str());
}

void WebStore::CopyOut() {
    sorabi_store_copy(0);
}

void WebStore::CopyOutSoon() {
    sorabi_store_copy(static_cast<int>(COPY_DELAY_SECONDS * 1000.0));
}

int WebStore::GetCopyCount() {
    return State().copies;
}

}  // namespace engine

extern "C" {

EMSCRIPTEN_KEEPALIVE void sorabi_store_waiting() {
    if (auto& waiting = engine::State().waiting)
        waiting();
}

EMSCRIPTEN_KEEPALIVE void sorabi_store_ready() {
    engine::PlayerPrefs::SetPersister([](engine::PlayerPrefs::PersistWhen when) {
        if (when == engine::PlayerPrefs::PersistWhen::Now)
            engine::WebStore::CopyOut();
        else
            engine::WebStore::CopyOutSoon();
    });
    // The first copy also starts listening for the page being hidden or left.
    engine::WebStore::CopyOutSoon();
    if (auto ready = std::move(engine::State().ready))
        ready();
}

// kind: 0 copied, 1 the quota is full, 2 any other failure.
EMSCRIPTEN_KEEPALIVE void sorabi_store_copied(int kind, const char* detail) {
    ++engine::State().copies;
    if (kind == 0) {
        engine::PlayerPrefs::Persisted();
        return;
    }
    engine::PlayerPrefs::PersistFailed(
        kind == 1 ? engine::StoreProblem::DiskFull : engine::StoreProblem::WriteFailed,
        std::string("IndexedDB: ") + detail);
}
}
