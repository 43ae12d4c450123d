typedef enum {
    DOS_A = 1,
    DOS_B
} Dos;
}}} no C here (
