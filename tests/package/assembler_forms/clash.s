# Two headers' OK without a prefix: GNU as must refuse the second.
.include "status-bare.inc"
.include "reply-bare.inc"
.data
.quad OK
