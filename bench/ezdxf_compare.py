#!/usr/bin/env python3
"""Times ezdxf writing the same riser drawings that bolvar_dxf_bench builds: each drawing is
read once and then written once with saveas; both times are printed beside the file size.

Usage: ezdxf_compare.py BOLVAR_DXF_BENCH"""
import os
import subprocess
import sys
import tempfile
import time

import ezdxf


def main():
    bench = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([bench, "--write-dxf", folder], check=True)
        for name in ("relays.dxf", "panels.dxf"):
            path = os.path.join(folder, name)
            start = time.perf_counter()
            doc = ezdxf.readfile(path)
            read = time.perf_counter() - start
            start = time.perf_counter()
            doc.saveas(os.path.join(folder, "ezdxf-" + name))
            written = time.perf_counter() - start
            entities = len(doc.modelspace())
            print(f"ezdxf {ezdxf.__version__} {name}: {os.path.getsize(path)} bytes, {entities} entities, "
                  f"read {read * 1000:.1f} ms, saveas {written * 1000:.1f} ms")


if __name__ == "__main__":
    main()
