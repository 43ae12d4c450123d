/* Settings, as the old tool chain writes them. */
#define BUFFER_SIZE 512
#define RETRIES 3

