#include "pdlsupport/GraphicState.h"

GraphicState::GraphicState(const GraphicState& other)
    : field1(other.field1), field2(other.field2), field3(other.field3), field5(other.field5),
      field6(other.field6), field7(other.field7), field8(other.field8), field9(other.field9),
      field10(other.field10), field11(other.field11), field14(other.field14), field15(other.field15),
      field16(other.field16), field17(other.field17), field18(other.field18), field19(other.field19),
      field20(other.field20), field21(other.field21), field22(other.field22), field23(other.field23),
      field24(other.field24), field25(other.field25), field26(other.field26), field27(other.field27),
      field28(other.field28), field29(other.field29) {}

GraphicState::~GraphicState() = default;
