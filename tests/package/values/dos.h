typedef enum {
    DOS_A = 1, // one    DOS_B,
    DOS_C
} Dos;
/* the end }}} no C here ( */
