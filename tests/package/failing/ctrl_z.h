typedef enum {
    ONE,
    TWO
} Count;
/* the end }} no C here ( */
