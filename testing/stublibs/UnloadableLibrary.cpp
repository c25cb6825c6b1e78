// A library of a system library's file name that cannot be loaded: it needs a call that no
// library of the process defines, so an immediate load refuses it.
extern "C" int qvUndefinedCall();

extern "C" int qvUnloadableLibrary() {
    return qvUndefinedCall();
}
