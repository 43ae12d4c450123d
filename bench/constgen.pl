# constgen's conversion in perl, a peer for the benchmark: one
# "#define TEXT N" line (CR LF) per member line of each "typedef enum {" block.
binmode STDIN; binmode STDOUT;
my ($inblock, $n) = (0, 0);
while (<>) {
    tr/\r//d;
    chomp;
    if ($inblock) {
        if (/^}/) { $inblock = 0; next }
        s/,[^,]*\z//;
        print "#define $_ ", $n++, "\r\n";
    } elsif ($_ eq "typedef enum {") {
        ($inblock, $n) = (1, 0);
    }
}
