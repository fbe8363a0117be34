#!/usr/bin/env python3
"""Fails when a capturing lambda stands inside a co_await expression in src/.

GCC 12 destroys such a closure twice, so its captures are freed while still in use; the lambda must
be bound to a named local first. The check runs the clang-query matcher in checks/ over the build's
compile database, over every source of src/ that awaits and, for each header that awaits, one source
that includes it. They are parsed as they stand, without the precompiled header, so such a source
that does not include what it uses fails here too.

Usage: tools/check_co_await.py <build folder> [jobs]
"""

import json
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
QUERY = ROOT / "tools" / "checks" / "co_await_lambdas.query"
CLANG_QUERY = "clang-query-14"
# CMake's precompiled-header flags for clang, and the warning that goes with them.
PCH_FLAGS = re.compile(r" -Xclang -include-pch -Xclang \S+ -Xclang -include -Xclang \S+| -Winvalid-pch")


def awaits(path: Path) -> bool:
    return "co_await" in path.read_text(encoding="utf-8")


INCLUDE = re.compile(r'^#include "([^"]+)"', re.MULTILINE)


def project_includes(path: Path, seen: set[Path]) -> set[Path]:
    """Every project header that `path` includes, directly or through other headers."""
    for name in INCLUDE.findall(path.read_text(encoding="utf-8")):
        for folder in (ROOT / "src" / "app", ROOT / "src"):
            header = folder / name
            if header.is_file() and header not in seen:
                seen.add(header)
                project_includes(header, seen)
                break
    return seen


def compile_commands(build: Path) -> dict[Path, dict]:
    """Each compiled source with its command. A unity build compiles generated files that include
    the sources; each source then takes the command of the file that includes it."""
    commands = {}
    for entry in json.loads((build / "compile_commands.json").read_text()):
        compiled = Path(entry["file"])
        if compiled.parent.name != "Unity":
            commands[compiled] = entry
            continue
        for name in INCLUDE.findall(compiled.read_text(encoding="utf-8")):
            commands[Path(name)] = dict(entry, file=name, command=entry["command"].replace(str(compiled), name))
    return commands


def sources_to_check(build: Path) -> list[dict]:
    """The compile commands of the sources to parse, without the precompiled header: every source
    under src/ that awaits, and for each header that awaits one source including it."""
    sources = {path: entry for path, entry in compile_commands(build).items() if path.is_relative_to(ROOT / "src")}
    reached = {source: project_includes(source, set()) for source in sorted(sources)}
    chosen = {source for source in sources if awaits(source)}
    for header in sorted(path for path in (ROOT / "src").rglob("*.h") if awaits(path)):
        includers = [source for source in reached if header in reached[source]]
        if includers and not any(source in chosen for source in includers):
            chosen.add(includers[0])
    return [dict(sources[path], command=PCH_FLAGS.sub("", sources[path]["command"])) for path in sorted(chosen)]


def check(database_dir: str, source: str) -> tuple[str, bool, str]:
    """Runs the matcher over one source: (source, passed, output)."""
    result = subprocess.run([CLANG_QUERY, "-p", database_dir, "-f", str(QUERY), source],
                            capture_output=True, text=True)
    output = result.stdout + result.stderr
    passed = result.returncode == 0 and re.search(r"^0 matches\.$", output, re.MULTILINE) is not None
    return source, passed, output


def main() -> int:
    if len(sys.argv) < 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    build = Path(sys.argv[1]).resolve()
    jobs = int(sys.argv[2]) if len(sys.argv) > 2 else os.cpu_count() or 1
    entries = sources_to_check(build)
    with tempfile.TemporaryDirectory() as database_dir:
        Path(database_dir, "compile_commands.json").write_text(json.dumps(entries))
        with ThreadPoolExecutor(max_workers=jobs) as pool:
            results = list(pool.map(lambda entry: check(database_dir, entry["file"]), entries))
    failures = [(source, output) for source, passed, output in results if not passed]
    for source, output in failures:
        print(f"--- {os.path.relpath(source, ROOT)}\n{output.strip()}\n")
    print(f"co_await check: {len(entries)} sources, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
