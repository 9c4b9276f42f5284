#!/usr/bin/python3
"""Writes the GDSII fixtures of the import tests with a writer that is not Crosmel's own.

Run from any folder with Debian's python3-gdspy installed (apt-get install python3-gdspy):
    /usr/bin/python3 tests/data/gds/make-fixtures.py
The .gds files are committed; the tests read their bytes and never run this script. It also
writes the example cell examples/pdk130-inverter.gds.

hierarchy.gds  gdspy, database unit 1 nm. Cell LEAF holds the triangle (0,0) (400,0) (0,200)
               on layer 1/0. MIDDLE places LEAF at (1000,1000) rotated by 90 degrees and at
               (2000,1000) mirrored about the x axis, and holds the rectangle (0,0)-(100,50) on
               layer 2/3. TOP places MIDDLE at (3000,3000) rotated by 180 degrees and LEAF at
               (500,500) mirrored, rotated by 270 degrees and magnified 1.5 times. SPARE holds
               one rectangle (0,0)-(10,10) on layer 7/0 and is referenced by no cell, so the
               file has two top cells, TOP the larger.
array.gds      gdspy, database unit 10 nm. Cell UNIT holds the rectangle (0,0)-(100,50) nm on
               layer 3/0; GRID places it as an array of 3 columns and 2 rows, 200 nm by 100 nm
               apart, at (1000,2000) rotated by 90 degrees.
path.gds       gdspy, database unit 1 nm. Four paths through (0,0) (1000,0) (1000,1000),
               200 nm wide, each moved 2000 nm to the right of the one before: layer 1 with
               flush ends (path type 0), layer 2 with round ends (1), layer 3 with ends
               extended by half the width (2), layer 4 with the ends extended by 50 nm at the
               start and 100 nm at the end (4).
sharp.gds      gdspy, database unit 1 nm. Cell SHARP: a path through (0,0) (1000,0) (0,1000),
               200 nm wide with flush ends, on layer 1 as a GDSII path and on layer 2 as the
               polygon gdspy draws for it (its corners cut half the width beyond a turn
               sharper than 90 degrees).
offset.gds     gdspy, database unit 1 nm. Cell OFFSET, as design kits draw cells: the well
               (-190,-240)-(1570,1000) on layer 64/20, the rectangle (100,200)-(400,300) on
               65/20, and a path (0,500) (800,500) 150 nm wide with flush ends on 66/20.
wide.gds       gdspy, database unit 1 nm. Cell WIDE, 40 um across: the rectangles
               (0,0)-(40000,500) on layer 1/0 and (39000,0)-(40000,12000) on 2/0, and the
               triangle (10000,1000) (12345,1000) (10000,3000) on 3/0. wide.gds.gz holds the
               same bytes compressed with gzip.
box.gds        written record by record below, database unit 1 nm, user unit 1 um. One cell
               BOXES with a BOX (0,0)-(300,200) on layer 5, box type 2; a BOUNDARY
               (100,100) (200,100) (200,300) on layer 6/1 whose properties name the area
               "gate" (attribute 1) and the mask "Poly" (attribute 2) with the colour
               "#FF8000" (attribute 3); and a TEXT "label" on layer 6, which holds no shape.
"""

import datetime
import gzip
import os
import struct

import gdspy

HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLES = os.path.join(HERE, "..", "..", "..", "examples")
UM = 1e-6
# The same dates in every file, so that running the script again gives the same bytes.
FIXED_TIME = datetime.datetime(2026, 1, 2, 3, 4, 5)


def nm(value):
    """gdspy takes coordinates in user units of 1 um."""
    return value * 1e-3


def write(library, name, folder=HERE):
    # gdspy stamps its cells with the current time whatever the library's stamp; the cells are
    # written here with the fixed one.
    multiplier = library.unit / library.precision
    cells = [cell.to_gds(multiplier, FIXED_TIME) for cell in library.cell_dict.values()]
    library.write_gds(os.path.join(folder, name), cells=[], timestamp=FIXED_TIME,
                      binary_cells=cells)


def hierarchy():
    library = gdspy.GdsLibrary(unit=UM, precision=1e-9)
    leaf = gdspy.Cell("LEAF")
    leaf.add(gdspy.Polygon([(0, 0), (nm(400), 0), (0, nm(200))], layer=1, datatype=0))
    middle = gdspy.Cell("MIDDLE")
    middle.add(gdspy.CellReference(leaf, (nm(1000), nm(1000)), rotation=90))
    middle.add(gdspy.CellReference(leaf, (nm(2000), nm(1000)), x_reflection=True))
    middle.add(gdspy.Rectangle((0, 0), (nm(100), nm(50)), layer=2, datatype=3))
    top = gdspy.Cell("TOP")
    top.add(gdspy.CellReference(middle, (nm(3000), nm(3000)), rotation=180))
    top.add(gdspy.CellReference(leaf, (nm(500), nm(500)), rotation=270, magnification=1.5,
                                x_reflection=True))
    spare = gdspy.Cell("SPARE")
    spare.add(gdspy.Rectangle((0, 0), (nm(10), nm(10)), layer=7, datatype=0))
    library.add([leaf, middle, top, spare])
    write(library, "hierarchy.gds")


def array():
    library = gdspy.GdsLibrary(unit=UM, precision=1e-8)
    unit = gdspy.Cell("UNIT")
    unit.add(gdspy.Rectangle((0, 0), (nm(100), nm(50)), layer=3, datatype=0))
    grid = gdspy.Cell("GRID")
    grid.add(gdspy.CellArray(unit, 3, 2, (nm(200), nm(100)), (nm(1000), nm(2000)),
                             rotation=90))
    library.add([unit, grid])
    write(library, "array.gds")


def path():
    library = gdspy.GdsLibrary(unit=UM, precision=1e-9)
    cell = gdspy.Cell("PATHS")
    ends = ["flush", "round", "extended", (nm(50), nm(100))]
    for index, end in enumerate(ends):
        x = nm(2000 * index)
        points = [(x, 0), (x + nm(1000), 0), (x + nm(1000), nm(1000))]
        cell.add(gdspy.FlexPath(points, nm(200), ends=end, layer=index + 1, datatype=0,
                                gdsii_path=True))
    library.add(cell)
    write(library, "path.gds")


def sharp():
    library = gdspy.GdsLibrary(unit=UM, precision=1e-9)
    cell = gdspy.Cell("SHARP")
    points = [(0, 0), (nm(1000), 0), (0, nm(1000))]
    cell.add(gdspy.FlexPath(points, nm(200), layer=1, datatype=0, gdsii_path=True))
    cell.add(gdspy.FlexPath(points, nm(200), layer=2, datatype=0))
    library.add(cell)
    write(library, "sharp.gds")


def offset():
    library = gdspy.GdsLibrary(unit=UM, precision=1e-9)
    cell = gdspy.Cell("OFFSET")
    cell.add(gdspy.Rectangle((nm(-190), nm(-240)), (nm(1570), nm(1000)), layer=64, datatype=20))
    cell.add(gdspy.Rectangle((nm(100), nm(200)), (nm(400), nm(300)), layer=65, datatype=20))
    cell.add(gdspy.FlexPath([(0, nm(500)), (nm(800), nm(500))], nm(150), layer=66, datatype=20,
                            gdsii_path=True))
    library.add(cell)
    write(library, "offset.gds")


def wide():
    library = gdspy.GdsLibrary(unit=UM, precision=1e-9)
    cell = gdspy.Cell("WIDE")
    cell.add(gdspy.Rectangle((0, 0), (nm(40000), nm(500)), layer=1, datatype=0))
    cell.add(gdspy.Rectangle((nm(39000), 0), (nm(40000), nm(12000)), layer=2, datatype=0))
    cell.add(gdspy.Polygon([(nm(10000), nm(1000)), (nm(12345), nm(1000)), (nm(10000), nm(3000))],
                           layer=3, datatype=0))
    library.add(cell)
    write(library, "wide.gds")
    with open(os.path.join(HERE, "wide.gds"), "rb") as plain:
        data = plain.read()
    with open(os.path.join(HERE, "wide.gds.gz"), "wb") as packed:
        packed.write(gzip.compress(data, mtime=0))


# The example inverter, in um, on the GDSII layers of an open 130 nm CMOS design kit:
# (layer, datatype) and the rectangles drawn on it.
INVERTER = {
    (64, 20): [(-0.19, 1.305, 1.57, 2.91)],                                   # nwell
    (65, 20): [(0.135, 0.235, 1.245, 0.885), (0.135, 1.485, 1.245, 2.485)],   # diff
    (65, 44): [(0.145, -0.085, 1.235, 0.085), (0.145, 2.635, 1.235, 2.805)],  # tap
    (66, 20): [(0.545, 0.105, 0.695, 2.615), (0.175, 1.075, 0.695, 1.405)],   # poly
    (66, 44): [(0.265, 0.475, 0.435, 0.645), (0.945, 0.475, 1.115, 0.645),    # licon
               (0.265, 1.905, 0.435, 2.075), (0.945, 1.905, 1.115, 2.075),
               (0.265, 1.155, 0.435, 1.325),
               (0.295, -0.085, 0.465, 0.085), (0.295, 2.635, 0.465, 2.805)],
    (67, 20): [(0.125, -0.085, 0.465, 0.645), (0.125, 1.905, 0.465, 2.805),   # li1
               (0.905, 0.255, 1.155, 2.465), (0.095, 1.075, 0.465, 1.405),
               (0.0, -0.085, 1.38, 0.085), (0.0, 2.635, 1.38, 2.805)],
    (67, 44): [(0.145, -0.085, 0.315, 0.085), (0.605, -0.085, 0.775, 0.085),  # mcon
               (0.145, 2.635, 0.315, 2.805), (0.605, 2.635, 0.775, 2.805)],
    (68, 20): [(0.0, -0.24, 1.38, 0.24), (0.0, 2.48, 1.38, 2.96)],            # met1
    (93, 44): [(-0.19, 0.16, 1.57, 1.015), (-0.19, 2.57, 1.57, 2.91)],        # nsdm
    (94, 20): [(-0.19, 1.355, 1.57, 2.57), (-0.19, -0.19, 1.57, 0.16)],       # psdm
}


def inverter():
    library = gdspy.GdsLibrary(unit=UM, precision=1e-9)
    cell = gdspy.Cell("pdk130_inv_1")
    for (layer, datatype), rectangles in sorted(INVERTER.items()):
        for left, bottom, right, top in rectangles:
            cell.add(gdspy.Rectangle((left, bottom), (right, top), layer=layer,
                                     datatype=datatype))
    library.add(cell)
    write(library, "pdk130-inverter.gds", EXAMPLES)


def record(kind, data_type, payload=b""):
    return struct.pack(">HBB", 4 + len(payload), kind, data_type) + payload


def shorts(*values):
    return struct.pack(">%dh" % len(values), *values)


def longs(*values):
    return struct.pack(">%dl" % len(values), *values)


def text(value):
    raw = value.encode("ascii")
    return raw + b"\0" * (len(raw) % 2)


def real8(value):
    """The excess-64 base-16 real of GDSII, as gdspy writes it."""
    return gdspy._eight_byte_real(value)


def box():
    stamp = shorts(2026, 1, 2, 3, 4, 5) * 2
    data = record(0x00, 0x02, shorts(600))
    data += record(0x01, 0x02, stamp)
    data += record(0x02, 0x06, text("FIXTURE"))
    data += record(0x03, 0x05, real8(1e-3) + real8(1e-9))
    data += record(0x05, 0x02, stamp)
    data += record(0x06, 0x06, text("BOXES"))
    # BOX, LAYER, BOXTYPE, XY of five points, ENDEL.
    data += record(0x2D, 0x00)
    data += record(0x0D, 0x02, shorts(5))
    data += record(0x2E, 0x02, shorts(2))
    data += record(0x10, 0x03, longs(0, 0, 300, 0, 300, 200, 0, 200, 0, 0))
    data += record(0x11, 0x00)
    # BOUNDARY, LAYER, DATATYPE, XY, PROPATTR/PROPVALUE pairs, ENDEL.
    data += record(0x08, 0x00)
    data += record(0x0D, 0x02, shorts(6))
    data += record(0x0E, 0x02, shorts(1))
    data += record(0x10, 0x03, longs(100, 100, 200, 100, 200, 300, 100, 100))
    for attribute, value in ((1, "gate"), (2, "Poly"), (3, "#FF8000")):
        data += record(0x2B, 0x02, shorts(attribute))
        data += record(0x2C, 0x06, text(value))
    data += record(0x11, 0x00)
    # TEXT, LAYER, TEXTTYPE, XY, STRING, ENDEL.
    data += record(0x0C, 0x00)
    data += record(0x0D, 0x02, shorts(6))
    data += record(0x16, 0x02, shorts(0))
    data += record(0x10, 0x03, longs(150, 150))
    data += record(0x19, 0x06, text("label"))
    data += record(0x11, 0x00)
    data += record(0x07, 0x00)
    data += record(0x04, 0x00)
    with open(os.path.join(HERE, "box.gds"), "wb") as out:
        out.write(data)


if __name__ == "__main__":
    hierarchy()
    array()
    path()
    sharp()
    offset()
    wide()
    inverter()
    box()
