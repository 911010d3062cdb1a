#!/usr/bin/env python3
"""Reads one DXF file with ezdxf, audits it and prints what a test compares, as JSON: the
audit's errors and fixes, the model space entities in file order, each as a short line with
coordinates in hundredths of a unit, and the TEXT entities where they stand."""
import json
import sys

import ezdxf


def hundredths(value):
    return str(round(value * 100))


def point(p):
    return hundredths(p[0]) + "," + hundredths(p[1])


def describe(e):
    kind = e.dxftype()
    layer = e.dxf.layer
    if kind == "LINE":
        return f"LINE {layer} {point(e.dxf.start)} {point(e.dxf.end)}"
    if kind == "CIRCLE":
        return f"CIRCLE {layer} {point(e.dxf.center)} r{hundredths(e.dxf.radius)}"
    if kind == "MTEXT":
        return (f"MTEXT {layer} {point(e.dxf.insert)} w{hundredths(e.dxf.width)} h{hundredths(e.dxf.char_height)}"
                f" a{e.dxf.attachment_point} {e.text}")
    if kind == "TEXT":
        align = ""
        if e.dxf.halign or e.dxf.valign:
            align = f" j{e.dxf.halign}/{e.dxf.valign} at {point(e.dxf.align_point)}"
        return (f"TEXT {layer} {point(e.dxf.insert)} h{hundredths(e.dxf.height)}{align}"
                f" s={e.dxf.style} f={e.dxf.width:.4f} {e.dxf.text}")
    if kind == "POLYLINE":
        points = " ".join(point(v.dxf.location) for v in e.vertices)
        return f"POLYLINE {layer} w{hundredths(e.dxf.default_start_width)} {points}"
    return kind


def placed(e):
    """A TEXT as a reader sees where it stands: its alignment point when it is justified."""
    at = e.dxf.align_point if (e.dxf.halign or e.dxf.valign) else e.dxf.insert
    return f"{point(at)} {e.dxf.text}"


def corners(e):
    """The points an entity is drawn through, as the drawing's extent must hold them."""
    kind = e.dxftype()
    if kind == "LINE":
        return [e.dxf.start, e.dxf.end]
    if kind == "CIRCLE":
        c, r = e.dxf.center, e.dxf.radius
        return [(c[0] - r, c[1] - r), (c[0] + r, c[1] + r)]
    if kind == "POLYLINE":
        return [v.dxf.location for v in e.vertices]
    if kind in ("TEXT", "MTEXT"):
        return [e.dxf.insert]
    return []


def box(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return [min(xs), min(ys), max(xs), max(ys)] if points else []


def main():
    path = sys.argv[1]
    doc = ezdxf.readfile(path)
    # The entities as the file has them, before the audit mends anything.
    entities = [describe(e) for e in doc.modelspace()]
    texts = [placed(e) for e in doc.modelspace() if e.dxftype() == "TEXT"]
    drawn = box([p for e in doc.modelspace() for p in corners(e)])
    extmin, extmax = doc.header["$EXTMIN"], doc.header["$EXTMAX"]
    view = doc.viewports.get("*Active")[0].dxf
    auditor = doc.audit()
    print(json.dumps({
        "version": doc.dxfversion,
        "errors": [f"{e.code}: {e.message}" for e in auditor.errors],
        "fixes": [f"{e.code}: {e.message}" for e in auditor.fixes],
        "entities": entities,
        "texts": texts,
        "extent": [extmin[0], extmin[1], extmax[0], extmax[1]],
        "drawn": drawn,
        "view": [view.center[0], view.center[1], view.height, view.aspect_ratio],
    }))


if __name__ == "__main__":
    main()
