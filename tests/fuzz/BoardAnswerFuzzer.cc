// libFuzzer target for what the game reads from the leaderboard service: a board and an error list.
// Built by run-board-fuzz under ASan and UBSan; its corpus replays in the tests (fuzz_replay_board).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "protocol/JsonForms.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const protocol::Board board = protocol::JsonForms::ReadBoard(text);
    if (board.items.size() > protocol::Board::MAX_ROWS)
        __builtin_trap();
    // What was read writes back to a board of the same rows.
    const protocol::Board again = protocol::JsonForms::ReadBoard(protocol::JsonForms::WriteBoard(board));
    if (again.items.size() != board.items.size() || again.stageNumber != board.stageNumber)
        __builtin_trap();
    protocol::JsonForms::ReadErrors(text);
    return 0;
}
