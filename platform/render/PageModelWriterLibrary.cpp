// The rendering stand-in's writer library: a page-model XML writer for the given stream.
#include "PageModelWriter.h"

using namespace Qvist;

extern "C" void RegisterWriterFilter(SmartPtr<Controller> controller, SmartPtr<OutputStream> out,
                                     SmartPtr<SubfilterCore>& writer) {
    if (out)
        writer = new QvRender::PageModelWriter(controller, out);
}
