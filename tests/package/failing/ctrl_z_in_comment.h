typedef enum {
    ONE, // the first 
    TWO
} Count;
