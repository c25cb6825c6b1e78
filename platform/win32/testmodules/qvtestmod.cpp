// A small library that the platform tests load at run time.
extern "C" int qvTestAnswer() {
    return 42;
}
