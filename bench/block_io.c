/* The floor for constgen: what a conversion that buffers its output can't go
 * below. Reads the input to its end in 64 KiB blocks, then copies the already
 * converted result to the output in 64 KiB blocks, and does nothing else.
 * usage: block_io in-file converted-file out-file */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static char buffer[1 << 16];

static int openOrDie(const char* name, int flags) {
    int fd = open(name, flags, 0666);
    if (fd < 0) {
        perror(name);
        exit(1);
    }
    return fd;
}

static size_t readOrDie(int fd) {
    ssize_t count = read(fd, buffer, sizeof buffer);
    if (count < 0) {
        perror("read");
        exit(1);
    }
    return (size_t)count;
}

int main(int argc, char** argv) {
    if (argc != 4) {
        (void)fputs("usage: block_io in-file converted-file out-file\n", stderr);
        return 1;
    }
    int in = openOrDie(argv[1], O_RDONLY);
    int converted = openOrDie(argv[2], O_RDONLY);
    int out = openOrDie(argv[3], O_WRONLY | O_CREAT | O_TRUNC);
    while (readOrDie(in) > 0) {
    }
    for (size_t count; (count = readOrDie(converted)) > 0;) {
        const char* data = buffer;
        while (count > 0) {
            ssize_t written = write(out, data, count);
            if (written < 0) {
                perror("write");
                return 1;
            }
            data += written;
            count -= (size_t)written;
        }
    }
    return close(out) == 0 ? 0 : 1;
}
