// Natively a save is lasting once its rename is synced: nothing more to do.
#include "platform/DataFolder.h"

namespace fw {

void DataFolder::Persist() {}

}  // namespace fw
