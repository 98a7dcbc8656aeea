# quillmere_debian_source_entries APT_DIR: prints a one-line "deb-src" entry for every
# Debian "deb" entry configured under APT_DIR (sources.list, sources.list.d/*.list and the
# deb822 sources.list.d/*.sources), each once, for apt-get source. Entries of other archives
# (their address does not name Debian) and disabled stanzas are left out. Sourced.
quillmere_debian_source_entries() {
    local etc=$1 f
    {
        for f in "$etc/sources.list" "$etc"/sources.list.d/*.list; do
            [ -f "$f" ] || continue
            sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb-src /p' "$f"
        done
        for f in "$etc"/sources.list.d/*.sources; do
            [ -f "$f" ] || continue
            awk 'function flush(   i, j, n, m, u, s) {
                     if (types ~ /(^| )deb( |$)/ && enabled != "no") {
                         n = split(uris, u, " "); m = split(suites, s, " ")
                         for (i = 1; i <= n; i++) for (j = 1; j <= m; j++)
                             printf "deb-src %s%s %s %s\n", (signed != "" ? "[signed-by=" signed "] " : ""), u[i], s[j], comps
                     }
                     types = uris = suites = comps = signed = enabled = ""
                 }
                 /^[[:space:]]*$/ { flush(); next }
                 /^[[:space:]]*#/ { next }
                 { key = tolower($1); sub(/:$/, "", key); $1 = ""; sub(/^ +/, "") }
                 key == "types" { types = $0 } key == "uris" { uris = $0 } key == "suites" { suites = $0 }
                 key == "components" { comps = $0 } key == "signed-by" { signed = $0 }
                 key == "enabled" { enabled = tolower($0) }
                 END { flush() }' "$f"
        done
    } | awk '{ line = $0; sub(/\[[^]]*\][[:space:]]*/, "", line); split(line, f, " ")
               if (tolower(f[2]) ~ /debian/ && !seen[$0]++) print }'

}
