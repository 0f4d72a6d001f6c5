#pragma once
// Colliders report their world boxes in the renderer's axis-aligned box type: one Bounds for both.

#include "platform/render/Bounds.h"
