/*
 * Keeps two records of the calls it gets: a table with one entry per slot, overwritten as voices
 * start, change and stop, and a log that gains one entry per start. Stopping a voice resets its
 * slot but leaves the log alone, so a sound that has ended can still be checked. Slot numbers
 * index the table unchecked and must lie from 0 to one below the voice count given at
 * construction.
 */
#include "platform/audio/RecordingBackend.h"

namespace fw {

RecordingBackend::RecordingBackend(int voices) : on_(size_t(voices)) {}

void RecordingBackend::Start(int slot, const VoiceStart& start) {
    Slot& s = on_[size_t(slot)];
    s.on = true;
    s.paused = false;
    s.clip = start.clip->name();
    // Update replaces this copy later, while the log entry below keeps the values of the start.
    s.params = start.params;
    PlayRecord r;
    r.clip = start.clip->name();
    r.kind = start.kind;
    r.volume = start.params.gain;
    r.pitch = start.params.pitch;
    r.loop = start.params.loop;
    r.spatial = start.params.spatial;
    r.position = start.params.position;
    r.minDistance = start.params.minDistance;
    r.maxDistance = start.params.maxDistance;
    r.offset = start.offset;
    r.time = start.time;
    r.frame = start.frame;
    plays_.push_back(std::move(r));
}

void RecordingBackend::Update(int slot, const VoiceParams& params) { on_[size_t(slot)].params = params; }

void RecordingBackend::SetPaused(int slot, bool paused) { on_[size_t(slot)].paused = paused; }

void RecordingBackend::Stop(int slot) { on_[size_t(slot)] = Slot{}; }

void RecordingBackend::SetListener(const Vector3& position, const Quaternion& rotation, float /*volume*/) {
    listenerPosition_ = position;
    listenerRotation_ = rotation;
}

int RecordingBackend::soundingCount() const {
    int n = 0;
    for (auto& s : on_) n += s.on ? 1 : 0;
    return n;
}

// Searches from slot 0 up, so the lowest slot answers when two voices play the same clip. The
// pointer leads into the slot itself: a later Update shows through it, and Stop puts the defaults
// there.
const VoiceParams* RecordingBackend::Sounding(const std::string& clip) const {
    for (auto& s : on_) {
        if (s.on && s.clip == clip) return &s.params;
    }
    return nullptr;
}

bool RecordingBackend::isPaused(const std::string& clip) const {
    for (auto& s : on_) {
        if (s.on && s.clip == clip) return s.paused;
    }
    return false;
}

}  // namespace fw
