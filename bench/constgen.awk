# constgen's conversion in awk, a peer for the benchmark: one
# "#define TEXT N" line (CR LF) per member line of each "typedef enum {" block.
BEGIN { ORS = "\r\n" }
{ gsub(/\r/, "") }
inblock && /^}/ { inblock = 0; next }
inblock { text = $0; cut = match(text, /,[^,]*$/); if (cut) text = substr(text, 1, cut - 1); print "#define " text " " n++; next }
$0 == "typedef enum {" { inblock = 1; n = 0 }
