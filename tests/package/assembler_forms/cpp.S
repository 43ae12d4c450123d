/* The C form through the C preprocessor: the same words as gas.s. */
#include "status-c.h"
#include "reply-c.h"
#include "netlink-c.h"
#include "layout-c.h"
.data
.quad S_OK
.quad S_ERROR
.quad S_PENDING
.quad S_LEAST
.quad S_MIN32
.quad S_MINUS_SEVEN
.quad S_HIGHEST
.quad S_TOP_BIT
.quad S_ABOVE32
.quad R_ERROR
.quad R_OK
.quad R_DS
.quad R_BYTE
.quad R_QWORD
.quad R_EAX
.quad N_NLMSGERR_ATTR_MSG
.quad N_NLMSGERR_ATTR_MAX
.quad N_NL_MMAP_STATUS_SKIP
.quad N_NETLINK_CONNECTED
.quad N_NL_ATTR_TYPE_U64
.quad L_TASK_SIZE
.quad L_TASK_NEXT
