#pragma once
// The demo range's sound: the meadow song with birds, a loop circling the listener (it pans as the
// view turns) and a wooden knock from the board ahead every few seconds.

namespace fw::game {

struct DemoRange;

void AddDemoSounds(DemoRange& range);

}  // namespace fw::game
