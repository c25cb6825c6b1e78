// The attributes every XUL element gives its widget, and those a container element gives its
// layout. A value that cannot be read is logged as a warning and skipped; the build goes on.
#pragma once
#include "core/SmartPtr.h"
#include "dom/INode.h"
#include "ui/components/Dimension.h"
#include "ui/components/Forward.h"
#include "ui/xul/XULDocLoader.h"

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

// Whether the attribute is there and is exactly "true".
bool isTrue(const Dom::INode& node, const std::string& name);
// The attribute's text widened, or empty when it is absent.
std::wstring wideText(const Dom::INode& node, const std::string& name);
// Reads "width" and then "height", where present, into `size`, and stops at the first that is not
// a whole number of 0 or more, logging the width-or-height warning: false then, `size` keeping
// what was read before.
bool readSize(const Dom::INode& node, Dimension& size);
// Writes `text` to the process log when it takes warnings.
void warn(const char* text);

} // namespace Qvist::XUL::ElementAttributes
