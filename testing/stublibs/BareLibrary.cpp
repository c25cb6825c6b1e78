// A library of a system library's file name that defines none of its calls: a library that
// loads but lacks what its user looks up in it.
extern "C" int qvBareLibrary() {
    return 0;
}
