// copy_files OUT IN... [+ OUT IN...]: for each group, the bytes of every IN, in
// order, into the new file OUT, 64 KiB at a time (the baseline of a
// whole-process file merge).

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

bool copyInto(std::FILE* out, const char* path, std::vector<char>& buffer) {
  std::FILE* in = std::fopen(path, "rb");
  if (in == nullptr) return false;
  for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), in)) > 0;)
    if (std::fwrite(buffer.data(), 1, n, out) != n) return false;
  return std::fclose(in) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char> buffer(64 * 1024);
  for (int i = 1; i < argc; ++i) {
    std::FILE* out = std::fopen(argv[i], "wb");
    if (out == nullptr) return 1;
    for (++i; i < argc && std::strcmp(argv[i], "+") != 0; ++i)
      if (!copyInto(out, argv[i], buffer)) return 1;
    if (std::fclose(out) != 0) return 1;
  }
  return 0;
}
