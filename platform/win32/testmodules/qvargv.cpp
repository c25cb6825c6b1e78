// A program that writes its arguments, each ended by a NUL byte, to the file named by
// $QV_ARGV_FILE, and exits with the number of arguments after the program name. The file appears
// whole (written beside it, then renamed), so a reader that waits for it never sees a part.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    const char* out = std::getenv("QV_ARGV_FILE");
    if (!out)
        return 255;
    const std::string partial = std::string(out) + ".part";
    std::FILE* f = std::fopen(partial.c_str(), "wb");
    if (!f)
        return 254;
    for (int i = 0; i < argc; ++i)
        std::fwrite(argv[i], 1, std::strlen(argv[i]) + 1, f);
    if (std::fclose(f) != 0 || std::rename(partial.c_str(), out) != 0)
        return 253;
    return argc - 1;
}
