/*
 * Runs reminders in a browser page as JavaScript timers that show a notification when they fire.
 * The C++ methods pass on to small JavaScript functions, which share one record,
 * Module.sorabiNotes, with the waiting and the shown reminders by id. Init makes that record and
 * so must come before the first scheduling; cancelling, removing and asking for the state do
 * nothing harmful without it.
 */
#include "platform/web/WebNotificationHandler.h"

#include <emscripten.h>

#include <utility>

namespace platform {

namespace {

// A copy of what was scheduled, not a handle: it stays as it is when the reminder is updated or
// cancelled later.
class ScheduledNotification : public ILocalNotification {
public:
    ScheduledNotification(int id, std::string title, std::string body)
        : id(id), title(std::move(title)), body(std::move(body)) {}
    int GetId() const override { return id; }
    std::string GetTitle() const override { return title; }
    std::string GetBody() const override { return body; }
    std::string GetData() const override { return ""; }

private:
    int id;
    std::string title;
    std::string body;
};

// clang-format off
EM_JS(void, sorabi_notify_init, (), {
    // timers: the reminders waiting, due: when and what each shows, shown: those on the screen.
    const n = Module.sorabiNotes || (Module.sorabiNotes = {timers: {}, due: {}, shown: {}, said: false});
    const sayOnce = (why) => {
        if (n.said) return;
        n.said = true;
        console.warn('[Notifications]: reminders are off: ' + why);
    };
    if (typeof Notification === 'undefined') { sayOnce('this browser has no notifications'); return; }
    if (Notification.permission === 'granted') return;
    if (Notification.permission === 'denied') { sayOnce('the player did not allow notifications'); return; }
    // Browsers ask only inside the player's own tap or key; the first one asks.
    const ask = () => {
        for (const name of ['pointerup', 'touchend', 'keyup']) document.removeEventListener(name, ask, true);
        Notification.requestPermission().then((answer) => {
            if (answer !== 'granted') sayOnce('the player did not allow notifications');
        }).catch(() => sayOnce('the browser refused to ask'));
    };
    for (const name of ['pointerup', 'touchend', 'keyup']) document.addEventListener(name, ask, true);
});

// Starts the timer for one reminder, first stopping a waiting one with the same id so the old text
// cannot show too. The texts become JavaScript strings at once, because the pointers are good only
// during this call. A time already past waits 0 ms. The longest wait is just under 25 days; a
// reminder 30 days off, 2592000000 ms, is over the limit and leaves nothing waiting under its id.
// Permission is looked at when the timer fires, so the player may still allow notifications in
// between.
EM_JS(void, sorabi_notify_at, (int id, const char* title, const char* body, double atMs), {
    const n = Module.sorabiNotes;
    if (n.timers[id]) clearTimeout(n.timers[id]);
    const t = UTF8ToString(title);
    const b = UTF8ToString(body);
    // Timers hold 32 bits of milliseconds; a reminder further away than that waits for the next visit.
    const wait = atMs - Date.now();
    if (wait > 2147483647) { delete n.timers[id]; delete n.due[id]; return; }
    const show = () => {
        delete n.timers[id];
        delete n.due[id];
        if (typeof Notification === 'undefined' || Notification.permission !== 'granted') return;
        n.shown[id] = new Notification(t, {body: b, tag: 'sorabi-' + id});
    };
    n.due[id] = {at: atMs, title: t, body: b, show: show};
    n.timers[id] = setTimeout(show, Math.max(0, wait));
});

// A negative id means every waiting reminder. The keys are listed before the loop, so deleting
// entries on the way skips none, and an unknown id passes through without effect.
EM_JS(void, sorabi_notify_cancel, (int id), {
    const n = Module.sorabiNotes;
    if (!n) return;
    for (const key of id < 0 ? Object.keys(n.timers) : [id]) { clearTimeout(n.timers[key]); delete n.timers[key]; delete n.due[key]; }
});

// Closes what is on the screen and forgets it; a negative id means all. Waiting timers are left
// alone.
EM_JS(void, sorabi_notify_remove, (int id), {
    const n = Module.sorabiNotes;
    if (!n) return;
    for (const key of id < 0 ? Object.keys(n.shown) : [id]) { if (n.shown[key]) n.shown[key].close(); delete n.shown[key]; }
});

// Bit 1 says waiting, bit 2 says shown. Both are set, giving 3, when an id is scheduled again
// after its notification was shown.
EM_JS(int, sorabi_notify_state, (int id), {
    const n = Module.sorabiNotes;
    if (!n) return 0;
    return (n.timers[id] ? 1 : 0) | (n.shown[id] ? 2 : 0);
});
// clang-format on

double MillisecondsOf(LocalDateTime date) {
    // The result is compared with Date.now(), so the date has to count from the same start, 1970
    // in UTC. A double holds such millisecond counts exactly, where a 32-bit int would overflow.
    return static_cast<double>(
        std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count());
}

}  // namespace

WebNotificationHandler::WebNotificationHandler(std::string applicationName)
    : applicationName(std::move(applicationName)) {}

WebNotificationHandler::~WebNotificationHandler() = default;

// Does not wait for the player's answer: the callback runs before this returns, and being
// initialized does not mean that notifications are allowed.
void WebNotificationHandler::Init(std::function<void()> onInitComplete) {
    sorabi_notify_init();
    initialized = true;
    if (onInitComplete)
        onInitComplete();
}

std::unique_ptr<ILocalNotification> WebNotificationHandler::ScheduleNotification(const std::string& title,
                                                                                 const std::string& text,
                                                                                 LocalDateTime date) {
    // The counter does not look at ids the caller picked, so a caller mixing both forms must keep
    // its own ids apart: a repeated id replaces the waiting reminder.
    return ScheduleNotification(nextId++, title, text, date);
}

std::unique_ptr<ILocalNotification> WebNotificationHandler::ScheduleNotification(int notificationId,
                                                                                 const std::string& title,
                                                                                 const std::string& text,
                                                                                 LocalDateTime date) {
    sorabi_notify_at(notificationId, title.c_str(), text.c_str(), MillisecondsOf(date));
    scheduled[notificationId] = true;
    return std::make_unique<ScheduledNotification>(notificationId, title, text);
}

void WebNotificationHandler::UpdateNotificationSchedule(int notificationId, const std::string& title,
                                                        const std::string& text, LocalDateTime date) {
    // Scheduling under the same id already replaces the old timer; an id that is not waiting is
    // simply scheduled.
    ScheduleNotification(notificationId, title, text, date);
}

void WebNotificationHandler::CancelScheduledNotification(int notificationId) {
    sorabi_notify_cancel(notificationId);
    scheduled.erase(notificationId);
}

void WebNotificationHandler::CancelScheduledNotifications() {
    // The -1 selects all waiting reminders on the JavaScript side.
    sorabi_notify_cancel(-1);
    scheduled.clear();
}

void WebNotificationHandler::RemoveAllNotifications() {
    CancelScheduledNotifications();
    RemoveAllDelivedNotifications();
}

void WebNotificationHandler::RemoveDelivedNotification(int notificationId) {
    sorabi_notify_remove(notificationId);
}

void WebNotificationHandler::RemoveAllDelivedNotifications() {
    sorabi_notify_remove(-1);
}

bool WebNotificationHandler::IsScheduled(int notificationId) const {
    // Asks the page, because a timer fires there without any C++ code being told.
    return (sorabi_notify_state(notificationId) & 1) != 0;
}

bool WebNotificationHandler::IsDelivered(int notificationId) const {
    return (sorabi_notify_state(notificationId) & 2) != 0;
}

}  // namespace platform
