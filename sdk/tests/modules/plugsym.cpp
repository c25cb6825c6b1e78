// A plug-in library the shared-library tests load from package bytes.
extern "C" int plugsym_answer(int question) {
    return question * 2 + 1;
}
