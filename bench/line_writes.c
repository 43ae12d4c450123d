/* The floor for dashfix: copies an already converted file to another with
 * exactly one write() per line, as dashfix must, and no other work.
 * usage: line_writes in-file out-file */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static char buffer[1 << 16];

static void writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t count = write(fd, data, size);
        if (count < 0) {
            perror("write");
            exit(1);
        }
        data += count;
        size -= (size_t)count;
    }
}

int main(int argc, char** argv) {
    if (argc != 3) {
        (void)fputs("usage: line_writes in-file out-file\n", stderr);
        return 1;
    }
    int in = open(argv[1], O_RDONLY);
    int out = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (in < 0 || out < 0) {
        perror("open");
        return 1;
    }
    size_t begin = 0, end = 0;
    for (;;) {
        const char* lf = memchr(buffer + begin, '\n', end - begin);
        if (lf != NULL) {
            size_t length = (size_t)(lf - (buffer + begin)) + 1;
            writeAll(out, buffer + begin, length);
            begin += length;
            continue;
        }
        if (begin == 0 && end == sizeof buffer) { /* a line longer than the buffer */
            writeAll(out, buffer, end);
            end = 0;
        }
        memmove(buffer, buffer + begin, end - begin);
        end -= begin;
        begin = 0;
        ssize_t count = read(in, buffer + end, sizeof buffer - end);
        if (count < 0) {
            perror("read");
            return 1;
        }
        if (count == 0) {
            break;
        }
        end += (size_t)count;
    }
    writeAll(out, buffer + begin, end - begin);
    return close(out) == 0 ? 0 : 1;
}
