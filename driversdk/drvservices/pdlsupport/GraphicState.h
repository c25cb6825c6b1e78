// A saved drawing state of the PDL writers that draw pages in a save, change and restore
// model, and the brush-or-pen record it holds twice. The writers give the fields their meaning;
// this library only keeps their layout and their copy rules.
#pragma once
#include "core/Colour.h"
#include "core/Point.h"
#include "core/RefCount.h"
#include "core/SmartPtr.h"

#include <cstdint>
#include <string>
#include <vector>

// A brush or a pen: its kind, its colour and the object it is drawn from. A copy shares the
// source object.
struct GS_BrushPenSource {
    int32_t kind = 0;
    Qvist::Colour colour;
    Qvist::SmartPtr<Qvist::RefCount> source;
};

// Fields are named by their place in the record. A copy takes every field but field4, which
// starts at zero, and field12 and field13, which start empty: the objects they refer to belong
// to the state that made them, while the two brush sources are shared with the copy.
class GraphicState {
public:
    GraphicState() = default;
    GraphicState(const GraphicState& other);
    GraphicState& operator=(const GraphicState&) = delete;
    virtual ~GraphicState();

    // A new state of the writer's own class, copied from this one.
    virtual GraphicState* clone() const = 0;

    int32_t field1 = 0;
    int32_t field2 = 0;
    int32_t field3 = 0;
    int64_t field4 = 0;
    Qvist::Point field5;
    Qvist::Point field6;
    GS_BrushPenSource field7;
    int16_t field8 = 0;
    std::string field9;
    int32_t field10 = 0;
    int32_t field11 = 0;
    Qvist::SmartPtr<Qvist::RefCount> field12;
    Qvist::SmartPtr<Qvist::RefCount> field13;
    int32_t field14 = 0;
    int32_t field15 = 0;
    std::vector<int64_t> field16;
    int32_t field17 = 0;
    int16_t field18 = 0;
    int32_t field19 = 0;
    int16_t field20 = 0;
    Qvist::Point field21;
    Qvist::Point field22;
    GS_BrushPenSource field23;
    int16_t field24 = 0;
    Qvist::Point field25;
    Qvist::Point field26;
    int64_t field27 = 0;
    int16_t field28 = 0;
    uint8_t field29 = 0;
};
