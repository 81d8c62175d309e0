#pragma once

// Builds every item table, the level tables, the track layouts and the scales, in
// a fixed order, first of all at start-up. Only the first call of the process builds:
// every builder appends, so later calls leave the tables as they are.
void initDefines();

// Releases what must go before the application ends; the item tables stay.
void terminateDefines();
