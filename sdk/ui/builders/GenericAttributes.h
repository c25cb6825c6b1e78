// The attributes every XUL element gives its widget, and those a container element gives its
// layout. A value that cannot be read is logged as a warning and skipped; the build goes on.
#pragma once
#include "core/SmartPtr.h"
#include "dom/INode.h"
#include "ui/components/Dimension.h"
#include "ui/components/Forward.h"
#include "ui/xul/XULDocLoader.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

// Size, flex, id, margins, padding, enabled and hidden state, tab order, drag and drop, scroll
// bar, opacity, colours and context menu, in that order.
void setGenericAttributes(Qvist::SmartPtr<Qvist::Services::XULDocLoader> loader,
                          Qvist::SmartPtr<Qvist::XUL::Visible> widget,
                          Qvist::SmartPtr<Qvist::Dom::INode> node);
// The layout the element's name (or its "orient") asks for, then "align" and "pack".
void setContainerAttributes(Qvist::SmartPtr<Qvist::Services::XULDocLoader> loader,
                            Qvist::SmartPtr<Qvist::XUL::Container> container,
                            Qvist::SmartPtr<Qvist::Dom::INode> node);

namespace Qvist::XUL::ElementAttributes {

// The largest number of grid columns a document may ask for.
constexpr long kMaxColumns = 1024;

// Whether the node is an element (not text between elements).
bool isElement(const Dom::INode& node);
// Whether the attribute is there and is exactly "true".
bool isTrue(const Dom::INode& node, const std::string& name);
// The attribute's text widened, or empty when it is absent.
std::wstring wideText(const Dom::INode& node, const std::string& name);
// Reads "width" and then "height", where present, into `size`, and stops at the first that is not
// a whole number of 0 or more, logging `warning`: false then, `size` keeping what was read before.
bool readSize(const Dom::INode& node, Dimension& size,
              const char* warning = "invalid width or height in xul doc\n");

// One numeric attribute and how its value is stored; the reader throws
// Dom::AttributeNumberException for a text that is no number.
struct NumberField {
    const char* name;
    std::function<void(const Dom::Attribute&)> read;
};
// Reads each present field in order; at the first that is no number, logs `warning` and stops,
// so that one and those after it keep their defaults. False then.
bool readNumbers(const Dom::INode& node, std::initializer_list<NumberField> fields, const char* warning);
// Readers for readNumbers: a whole number (Attribute::toInt) and a real number (Attribute::toFloat).
std::function<void(const Dom::Attribute&)> wholeInto(int32_t& value);
std::function<void(const Dom::Attribute&)> realInto(float& value);
// Writes `text` to the process log when it takes warnings.
void warn(const char* text);

} // namespace Qvist::XUL::ElementAttributes
