#define STATUS_OK 0
#define STATUS_BUSY 16
#define STATUS_RETRY 17
#define STATUS_FAILED -1
