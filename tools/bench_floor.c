/* The floor of a mirva run, for tools/bench.sh: what every disassembler of
 * the image has to do at the least. It reads the image, writes as many bytes
 * as the listing has in 64 KB chunks to a temporary file beside the listing's
 * name and renames the file to that name.
 *
 *   bench_floor IMAGE BYTES OUTPUT
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: bench_floor IMAGE BYTES OUTPUT\n");
    return 2;
  }
  static char image[1 << 16];
  static char chunk[1 << 16];
  FILE* in = fopen(argv[1], "rb");
  if (in == NULL) return 1;
  const size_t loaded = fread(image, 1, sizeof image, in);
  fclose(in);
  /* The chunks carry the image's bytes, so that the reading is not left out. */
  for (size_t i = 0; i < sizeof chunk; ++i) chunk[i] = loaded > 0 ? image[i % loaded] : 0;
  char temporary[4096];
  snprintf(temporary, sizeof temporary, "%s.tmp", argv[3]);
  FILE* out = fopen(temporary, "wb");
  if (out == NULL) return 1;
  setvbuf(out, NULL, _IONBF, 0);
  long long left = atoll(argv[2]);
  while (left > 0) {
    const size_t size = left < (long long)sizeof chunk ? (size_t)left : sizeof chunk;
    if (fwrite(chunk, 1, size, out) != size) return 1;
    left -= (long long)size;
  }
  if (fclose(out) != 0) return 1;
  return rename(temporary, argv[3]) == 0 ? 0 : 1;
}
