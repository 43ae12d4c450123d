/* Values that every target gives alike, and a layout that it does not. */
enum status { OK, WARN = 4, FAIL = -2, WIDEST = 0xFFFFFFFFFFFFFFFFULL };
struct record {
    long id;
    void *owner;
};
