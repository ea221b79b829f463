// libFuzzer target for notifications.json, the reminders kept without a desktop session. Built by
// run-notifications-fuzz under ASan and UBSan; its corpus replays in the tests (fuzz_replay_notifications).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/DesktopNotificationHandler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::DesktopNotificationHandler::ParseSchedule(text);
    return 0;
}
