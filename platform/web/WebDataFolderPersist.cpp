// In the browser the data folder lives in memory, mounted from IndexedDB: each save is copied there
// at once, so that closing the tab loses nothing.
#include "platform/DataFolder.h"
#include "platform/web/WebPage.h"

namespace fw {

void DataFolder::Persist() { fw_web_page_persist(); }

}  // namespace fw
