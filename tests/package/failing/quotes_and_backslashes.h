typedef enum {
    QUOTE = '"' /* \\ ??/ */
} Quote;
