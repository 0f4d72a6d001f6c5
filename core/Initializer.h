#pragma once
// Loads the device language's texts before any other component of the persistent scene is created,
// because menus fetch their boards' texts when they are created.

#include "platform/Component.h"

namespace fw::core {

class Initializer : public Component {
public:
    static constexpr int kCreationOrder = -1000;  // before every other component of its batch

    int creationOrder() const override { return kCreationOrder; }
    void Awake() override;  // loads the language the device reports
};

}  // namespace fw::core
