#pragma once

#include <vector>

class FieldAttribute;
class InstrumentColorAttribute;

// One display field with its colours: the field's switch and its colour settings in a
// fixed order. Neither is owned; the instrument that lists the record owns both.
struct ColorFieldAttribute
{
    std::vector<InstrumentColorAttribute*>* colors = nullptr;
    FieldAttribute* field = nullptr;
};
