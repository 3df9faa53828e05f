// The blocking event wait that fills an EventRecord.
#pragma once

#include "runtime/event_views.hpp"

namespace kalvor {

// Blocks until the video library delivers one event, copies its type and its
// first 32, 36, 28 and 44 bytes into the record's four views, and gives back
// the record. Gives back nullptr when the wait itself fails.
EventRecord* rt_wait_event(EventRecord* record);

}  // namespace kalvor
