#pragma once

namespace MeterTables {

// What the meter's groups, instruments and screens are built from: the tables, the
// global settings, the channel-mode and standard prototypes and the boards. Builds the
// tables again after a stop of the application released them.
void prepare();

} // namespace MeterTables
