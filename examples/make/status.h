/* Status codes, as the firmware numbers them: constgen is not for this
   header, the compiler's values are. */
typedef enum {
    STATUS_OK = 0,      /* done */
    STATUS_BUSY = 0x10,
    STATUS_RETRY,
    STATUS_FAILED = -1
} Status;
