#pragma once
// What a drawing backend keeps for a mesh or texture (buffers, texture names). The data object owns
// it, so the backend's copy goes when the data goes; the version says when to upload again.

#include <cstdint>
#include <memory>

namespace fw {

class GpuResource {
public:
    virtual ~GpuResource() = default;
    uint64_t uploadedVersion = 0;  // the data version the backend copy holds
};

}  // namespace fw
