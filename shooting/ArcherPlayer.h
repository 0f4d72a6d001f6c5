#pragma once
// The player's archer: the one instance, with the bow object whose controls turn fingers into shots.

#include "platform/Object.h"
#include "shooting/Archer.h"

namespace fw::shooting {

class BowControls;

class ArcherPlayer : public Archer {
public:
    static constexpr const char* kArrowTemplate = "AllyArrow";

    // ---- hooks --------------------------------------------------------------------------------
    void OnDestroy() override;  // withdraws the instance

    // ---- operations ---------------------------------------------------------------------------
    static ArcherPlayer* instance() { return instance_.get(); }
    void Create() override;       // becomes the instance, takes the arrow template and the bow
    void Initialize() override;   // attaches the bow controls, loads a fresh arrow
    void Undeploy() override;     // drops the arrow, the bow's fingers and the last shot's trail
    void ResetStage();            // a fresh arrow and no trail for a new level
    BowControls* bowControls() const;

    Ref<GameObject> bowGO;  // the child "Bow"

private:
    void ClearAimTrail();

    static Ref<ArcherPlayer> instance_;
};

}  // namespace fw::shooting
