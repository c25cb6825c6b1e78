// A program that writes its arguments, each ended by a NUL byte, to the file named by
// $QV_ARGV_FILE, and exits with the number of arguments after the program name.
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    const char* out = std::getenv("QV_ARGV_FILE");
    if (!out)
        return 255;
    std::FILE* f = std::fopen(out, "wb");
    if (!f)
        return 254;
    for (int i = 0; i < argc; ++i)
        std::fwrite(argv[i], 1, std::strlen(argv[i]) + 1, f);
    std::fclose(f);
    return argc - 1;
}
