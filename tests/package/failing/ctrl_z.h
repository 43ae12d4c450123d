typedef enum {
    ONE,
    TWO
} Count;
}} no C here (
