/*
 * Turns a back key press, polled in Update, into a quit request.
 */
#include "game/BackKeyQuits.h"

#include "platform/Device.h"
#include "platform/Engine.h"

namespace fw::game {

void BackKeyQuits::Update() {
    if (engine().input().backKeyDown()) engine().device().RequestQuit();
}

}  // namespace fw::game
