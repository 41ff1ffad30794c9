/* The floor of a day's picture: the least a plain C program does to draw a
 * key-value recording into a PNG as the program's page holds it. It reads
 * the file with fgets, takes each sample line's clock time with sscanf and
 * its level with strtod, plots one dot per sample into a 640 x 350 picture
 * of two colours (scaled to the largest level), and writes it as an 8-bit
 * palette PNG compressed by zlib (its defaults). No header is checked, no
 * line is checked beyond its form, nothing is averaged: a side by side with
 * `sid-analysis --png OUT.png --page DAY` shows what the program's checks,
 * its page and its encoder cost over it.
 *
 * Build: cc -O2 -o plain_c_floor bench/plain_c_floor.c -lz
 * Usage: plain_c_floor DAY.txt OUT.png
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <zlib.h>

enum { kWidth = 640, kHeight = 350, kMostSamples = 200000 };

static void put_u32(unsigned char* p, unsigned long v) {
    p[0] = (unsigned char)(v >> 24);
    p[1] = (unsigned char)(v >> 16);
    p[2] = (unsigned char)(v >> 8);
    p[3] = (unsigned char)v;
}

static void chunk(FILE* out, const char* type, const unsigned char* data, unsigned long size) {
    unsigned char head[8];
    put_u32(head, size);
    memcpy(head + 4, type, 4);
    fwrite(head, 1, 8, out);
    if (size) fwrite(data, 1, size, out);
    unsigned long crc = crc32(0L, (const unsigned char*)type, 4);
    if (size) crc = crc32(crc, data, (uInt)size);
    unsigned char tail[4];
    put_u32(tail, crc);
    fwrite(tail, 1, 4, out);
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: plain_c_floor DAY.txt OUT.png\n");
        return 2;
    }
    FILE* in = fopen(argv[1], "r");
    if (!in) return 1;
    static double hours[kMostSamples], levels[kMostSamples];
    int count = 0;
    double largest = 0.0;
    char line[512];
    while (fgets(line, sizeof line, in) && count < kMostSamples) {
        int h, m, s;
        if (line[0] == '#' || sscanf(line + 11, "%d:%d:%d", &h, &m, &s) != 3) continue;
        char* comma = strchr(line, ',');
        if (!comma) continue;
        double level = strtod(comma + 1, NULL);
        hours[count] = h + m / 60.0 + s / 3600.0;
        levels[count++] = level;
        if (level > largest) largest = level;
    }
    fclose(in);
    /* Rows of a filter byte and kWidth palette indices. */
    static unsigned char rows[kHeight * (kWidth + 1)];
    memset(rows, 0, sizeof rows);
    for (int i = 0; i < count && largest > 0.0; ++i) {
        int x = (int)(hours[i] / 24.0 * (kWidth - 1));
        int y = kHeight - 1 - (int)(levels[i] / largest * (kHeight - 1));
        if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) rows[y * (kWidth + 1) + 1 + x] = 1;
    }
    uLongf packed_size = compressBound(sizeof rows);
    unsigned char* packed = malloc(packed_size);
    if (!packed || compress(packed, &packed_size, rows, sizeof rows) != Z_OK) return 1;
    FILE* out = fopen(argv[2], "wb");
    if (!out) return 1;
    fwrite("\x89PNG\r\n\x1a\n", 1, 8, out);
    unsigned char header[13];
    put_u32(header, kWidth);
    put_u32(header + 4, kHeight);
    header[8] = 8; /* bits a pixel */
    header[9] = 3; /* palette */
    header[10] = header[11] = header[12] = 0;
    chunk(out, "IHDR", header, sizeof header);
    const unsigned char palette[6] = {0, 0, 0, 255, 255, 255};
    chunk(out, "PLTE", palette, sizeof palette);
    chunk(out, "IDAT", packed, packed_size);
    chunk(out, "IEND", NULL, 0);
    free(packed);
    return fclose(out) == 0 ? 0 : 1;
}
