#pragma once

// Builds every item table, the level tables, the track layouts and the scales, in
// a fixed order. Runs once per run, first of all at start-up: every builder appends.
void initDefines();

// Releases what must go before the application ends; the item tables stay.
void terminateDefines();
