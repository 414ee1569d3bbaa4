#!/bin/sh
# Every declared name (types, functions, members, namespaces, enumerators, variables) and every
# source file name is made of plain English words, of kept names the program's design gives, or
# of the short technical terms the code uses; the last two are listed in glossary.txt beside this
# script. Prints each other name with the file that declares it and the words not understood;
# fails when there is any.
# Usage: check_names.sh SOURCE_DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
cd "$1"
if ! command -v ctags >/dev/null || [ ! -r /usr/share/dict/american-english ] ||
    [ ! -r /usr/share/dict/british-english ]; then
    echo "Navnetjek sprunget over: ctags (universal-ctags) eller ordlisterne (wamerican, wbritish) mangler" >&2
    exit 77
fi
if [ -d .git ] || [ -f .git ]; then
    files=$(git ls-files 'src/*' 'tests/*' 'fuzz/*' 'bench/*' | grep -E '\.(cpp|h)$')
else
    files=$(find src tests bench fuzz -name '*.cpp' -o -name '*.h')
fi
# Local variables and parameters are left out: they live a few lines and are read in place.
tags=$(mktemp)
trap 'rm -f "$tags"' EXIT
printf '%s\n' $files | ctags -L - --languages=C++ --langmap=C++:+.h --kinds-C++=+p-dhL \
    --fields=+nK -f - >"$tags"
python3 - "$here/glossary.txt" "$tags" $files <<'EOF'
import os, re, sys

glossary_path, tags_path, files = sys.argv[1], sys.argv[2], sys.argv[3:]
english = set()
for dictionary in ("/usr/share/dict/american-english", "/usr/share/dict/british-english"):
    if os.path.exists(dictionary):
        with open(dictionary, encoding="utf-8", errors="ignore") as f:
            english.update(w.strip().lower() for w in f if "'" not in w)


def words(name):
    """Splits camelCase, PascalCase, snake_case and digits; FStruktur1 -> f, struktur."""
    out = []
    for part in re.split(r"[^A-Za-z0-9]+", name):
        out += [w.lower() for w in re.findall(r"[A-Z]+(?![a-z])|[A-Z]?[a-z]+", part)]
    return out


terms = set()  # single words: kept one-word names and technical terms
kept = set()  # kept names of several words, as word tuples
with open(glossary_path, encoding="utf-8") as f:
    for line in f:
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        ws = tuple(words(line))
        if len(ws) == 1:
            terms.add(ws[0])
        elif ws:
            kept.add(ws)
longest = max((len(k) for k in kept), default=1)
kept_joined = {"".join(k) for k in kept}


def known(w):
    if len(w) == 1 or w in english or w in terms:
        return True
    # Plurals and prefixed forms of English words and terms: dirs, relist, unmounted.
    for suffix in ("s", "es"):
        if w.endswith(suffix) and len(w) - len(suffix) >= 3 and known_base(w[: -len(suffix)]):
            return True
    for prefix in ("un", "re", "sub"):
        if w.startswith(prefix) and len(w) - len(prefix) >= 3 and known(w[len(prefix):]):
            return True
    return False


def known_base(w):
    return w in english or w in terms


def compound(w):
    """A lower-case file or namespace name written as one word: commandscope, winpath."""
    n = len(w)
    ok = [False] * (n + 1)
    ok[0] = True
    for i in range(n):
        if ok[i]:
            for j in range(i + 2, n + 1):
                part = w[i:j]
                if not ok[j] and ((len(part) >= 3 and known(part)) or part in terms or part in kept_joined):
                    ok[j] = True
    return ok[n]


def understood(ws, is_file):
    """True when the words are covered by English words, terms and kept names, left to right."""
    n = len(ws)
    ok = [False] * (n + 1)
    ok[0] = True
    for i in range(n):
        if not ok[i]:
            continue
        if known(ws[i]) or (is_file and compound(ws[i])):
            ok[i + 1] = True
        for k in range(2, min(longest, n - i) + 1):
            if tuple(ws[i : i + k]) in kept:
                ok[i + k] = True
    return ok[n]


declared = {}
with open(tags_path, encoding="utf-8", errors="replace") as f:
    for line in f:
        if line.startswith("!"):
            continue
        fields = line.rstrip("\n").split("\t")
        name, path = fields[0], fields[1]
        if name.startswith("__anon") or name.startswith("operator"):
            continue
        lineno = next((x[5:] for x in fields[3:] if x.startswith("line:")), "1")
        declared.setdefault((name, "namespace" in fields[3:]), f"{path}:{lineno}")
for path in files:
    declared.setdefault((os.path.splitext(os.path.basename(path))[0], True), path)

bad = []
for (name, is_file), where in declared.items():
    ws = words(name)
    if not understood(ws, is_file):
        unknown = [w for w in ws if not known(w) and not (is_file and compound(w))]
        bad.append(f"{where}: {name} ({' '.join(unknown) or 'kept name split'})")
for line in sorted(bad):
    print(line)
if bad:
    print(f"{len(bad)} navne er hverken engelske eller i {glossary_path}", file=sys.stderr)
    sys.exit(1)
EOF
