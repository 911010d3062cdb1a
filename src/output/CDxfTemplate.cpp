/*
 * Holds the fixed parts of a DXF drawing as constant arrays of code and value, and writes them
 * pair by pair into a CDxfFile. Most values go out as they stand; a few are placeholders, which
 * WritePairs and ExtentValue recognise by pointer and replace with the handle seed or with numbers
 * from the drawing's extent. Both inputs come from the finished entities, so these have to be
 * drawn before the head can be written. The head leaves the ENTITIES section open and the tail
 * closes it, so the entities belong between the two.
 */
#include "output/CDxfTemplate.h"

#include "output/CDxfFile.h"

#include <algorithm>
#include <optional>
#include <span>

namespace {

// One group pair of the template. The value is text already in its final form, so a number here
// keeps the digits it is typed with.
struct SPair {
    int nCode;
    // No text: the handle seed goes here.
    const char* pszValue;
};

// Null marks the place, as an empty string could not: pairs such as $DIMBLK and $MENU's neighbours
// in the tables use text values, and some of those are meant to be empty.
constexpr const char* kHandleSeed = nullptr;

// Values a drawing's own extent replaces; the template's own stand for a drawing without
// entities. Each is found by its address, so the paper-space extent keeps its equal text.
constexpr char kExtMin[] = "1.000000E+20";
// An array of its own and not a pointer to a literal: equal literals may share one address, and
// then $PEXTMAX would be taken for this placeholder.
constexpr char kExtMax[] = "-1.000000E+20";
// Used once, in the VPORT record under code 12. Writing the same digits there as a literal would
// still compile, but the view would no longer follow the drawing.
constexpr char kViewCentreX[] = "7.585394";
constexpr char kViewCentreY[] = "4.5";
// In drawing units; the width of the view is not stored but follows from this height and the
// aspect ratio.
constexpr char kViewHeight[] = "9.18";
// The active viewport's width over its height, as the template gives it.
constexpr double kViewAspect = 1.997783;
// Room around the drawing in the opening view.
constexpr double kViewMargin = 1.05;

// clang-format off
constexpr SPair kHeader[] = {
    {0, "SECTION"}, {2, "HEADER"},
    {9, "$ACADVER"}, {1, "AC1012"},
    {9, "$DWGCODEPAGE"}, {3, "ansi_1252"},
    {9, "$INSBASE"}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"},
    {9, "$EXTMIN"}, {10, kExtMin}, {20, kExtMin}, {30, kExtMin},
    {9, "$EXTMAX"}, {10, kExtMax}, {20, kExtMax}, {30, kExtMax},
    {9, "$LIMMIN"}, {10, "0.0"}, {20, "0.0"},
    {9, "$LIMMAX"}, {10, "12.0"}, {20, "9.0"},
    {9, "$ORTHOMODE"}, {70, "0"},
    {9, "$REGENMODE"}, {70, "1"},
    {9, "$FILLMODE"}, {70, "1"},
    {9, "$QTEXTMODE"}, {70, "0"},
    {9, "$MIRRTEXT"}, {70, "1"},
    {9, "$DRAGMODE"}, {70, "2"},
    {9, "$LTSCALE"}, {40, "1.0"},
    {9, "$OSMODE"}, {70, "0"},
    {9, "$ATTMODE"}, {70, "1"},
    {9, "$TEXTSIZE"}, {40, "0.2"},
    {9, "$TRACEWID"}, {40, "0.05"},
    {9, "$TEXTSTYLE"}, {7, "STANDARD"},
    {9, "$CLAYER"}, {8, "0"},
    {9, "$CELTYPE"}, {6, "BYLAYER"},
    {9, "$CECOLOR"}, {62, "256"},
    {9, "$CELTSCALE"}, {40, "1.0"},
    {9, "$DELOBJ"}, {70, "1"},
    {9, "$DISPSILH"}, {70, "0"},
    {9, "$DIMSCALE"}, {40, "1.0"},
    {9, "$DIMASZ"}, {40, "0.18"},
    {9, "$DIMEXO"}, {40, "0.0625"},
    {9, "$DIMDLI"}, {40, "0.38"},
    {9, "$DIMRND"}, {40, "0.0"},
    {9, "$DIMDLE"}, {40, "0.0"},
    {9, "$DIMEXE"}, {40, "0.18"},
    {9, "$DIMTP"}, {40, "0.0"},
    {9, "$DIMTM"}, {40, "0.0"},
    {9, "$DIMTXT"}, {40, "0.18"},
    {9, "$DIMCEN"}, {40, "0.09"},
    {9, "$DIMTSZ"}, {40, "0.0"},
    {9, "$DIMTOL"}, {70, "0"},
    {9, "$DIMLIM"}, {70, "0"},
    {9, "$DIMTIH"}, {70, "1"},
    {9, "$DIMTOH"}, {70, "1"},
    {9, "$DIMSE1"}, {70, "0"},
    {9, "$DIMSE2"}, {70, "0"},
    {9, "$DIMTAD"}, {70, "0"},
    {9, "$DIMZIN"}, {70, "0"},
    {9, "$DIMBLK"}, {1, ""},
    {9, "$DIMASO"}, {70, "1"},
    {9, "$DIMSHO"}, {70, "1"},
    {9, "$DIMPOST"}, {1, ""},
    {9, "$DIMAPOST"}, {1, ""},
    {9, "$DIMALT"}, {70, "0"},
    {9, "$DIMALTD"}, {70, "2"},
    {9, "$DIMALTF"}, {40, "25.4"},
    {9, "$DIMLFAC"}, {40, "1.0"},
    {9, "$DIMTOFL"}, {70, "0"},
    {9, "$DIMTVP"}, {40, "0.0"},
    {9, "$DIMTIX"}, {70, "0"},
    {9, "$DIMSOXD"}, {70, "0"},
    {9, "$DIMSAH"}, {70, "0"},
    {9, "$DIMBLK1"}, {1, ""},
    {9, "$DIMBLK2"}, {1, ""},
    {9, "$DIMSTYLE"}, {2, "STANDARD"},
    {9, "$DIMCLRD"}, {70, "0"},
    {9, "$DIMCLRE"}, {70, "0"},
    {9, "$DIMCLRT"}, {70, "0"},
    {9, "$DIMTFAC"}, {40, "1.0"},
    {9, "$DIMGAP"}, {40, "0.09"},
    {9, "$DIMJUST"}, {70, "0"},
    {9, "$DIMSD1"}, {70, "0"},
    {9, "$DIMSD2"}, {70, "0"},
    {9, "$DIMTOLJ"}, {70, "1"},
    {9, "$DIMTZIN"}, {70, "0"},
    {9, "$DIMALTZ"}, {70, "0"},
    {9, "$DIMALTTZ"}, {70, "0"},
    {9, "$DIMFIT"}, {70, "3"},
    {9, "$DIMUPT"}, {70, "0"},
    {9, "$DIMUNIT"}, {70, "2"},
    {9, "$DIMDEC"}, {70, "4"},
    {9, "$DIMTDEC"}, {70, "4"},
    {9, "$DIMALTU"}, {70, "2"},
    {9, "$DIMALTTD"}, {70, "2"},
    {9, "$DIMTXSTY"}, {7, "STANDARD"},
    {9, "$DIMAUNIT"}, {70, "0"},
    {9, "$LUNITS"}, {70, "2"},
    {9, "$LUPREC"}, {70, "4"},
    {9, "$SKETCHINC"}, {40, "0.1"},
    {9, "$FILLETRAD"}, {40, "0.0"},
    {9, "$AUNITS"}, {70, "0"},
    {9, "$AUPREC"}, {70, "0"},
    {9, "$MENU"}, {1, "."},
    {9, "$ELEVATION"}, {40, "0.0"},
    {9, "$PELEVATION"}, {40, "0.0"},
    {9, "$THICKNESS"}, {40, "0.0"},
    {9, "$LIMCHECK"}, {70, "0"},
    {9, "$BLIPMODE"}, {70, "0"},
    {9, "$CHAMFERA"}, {40, "0.0"},
    {9, "$CHAMFERB"}, {40, "0.0"},
    {9, "$CHAMFERC"}, {40, "0.0"},
    {9, "$CHAMFERD"}, {40, "0.0"},
    {9, "$SKPOLY"}, {70, "0"},
    {9, "$TDCREATE"}, {40, "2451701.651608796"},
    {9, "$TDUPDATE"}, {40, "2451701.651921297"},
    {9, "$TDINDWG"}, {40, "0.0014689931"},
    {9, "$TDUSRTIMER"}, {40, "0.0014689931"},
    {9, "$USRTIMER"}, {70, "1"},
    {9, "$ANGBASE"}, {50, "0.0"},
    {9, "$ANGDIR"}, {70, "0"},
    {9, "$PDMODE"}, {70, "0"},
    {9, "$PDSIZE"}, {40, "0.0"},
    {9, "$PLINEWID"}, {40, "0.0"},
    {9, "$COORDS"}, {70, "1"},
    {9, "$SPLFRAME"}, {70, "0"},
    {9, "$SPLINETYPE"}, {70, "6"},
    {9, "$SPLINESEGS"}, {70, "8"},
    {9, "$ATTDIA"}, {70, "0"},
    {9, "$ATTREQ"}, {70, "1"},
    {9, "$HANDLING"}, {70, "1"},
    {9, "$HANDSEED"}, {5, kHandleSeed},
    {9, "$SURFTAB1"}, {70, "6"},
    {9, "$SURFTAB2"}, {70, "6"},
    {9, "$SURFTYPE"}, {70, "6"},
    {9, "$SURFU"}, {70, "6"},
    {9, "$SURFV"}, {70, "6"},
    {9, "$UCSNAME"}, {2, ""},
    {9, "$UCSORG"}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"},
    {9, "$UCSXDIR"}, {10, "1.0"}, {20, "0.0"}, {30, "0.0"},
    {9, "$UCSYDIR"}, {10, "0.0"}, {20, "1.0"}, {30, "0.0"},
    {9, "$PUCSNAME"}, {2, ""},
    {9, "$PUCSORG"}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"},
    {9, "$PUCSXDIR"}, {10, "1.0"}, {20, "0.0"}, {30, "0.0"},
    {9, "$PUCSYDIR"}, {10, "0.0"}, {20, "1.0"}, {30, "0.0"},
    {9, "$USERI1"}, {70, "0"},
    {9, "$USERI2"}, {70, "0"},
    {9, "$USERI3"}, {70, "0"},
    {9, "$USERI4"}, {70, "0"},
    {9, "$USERI5"}, {70, "0"},
    {9, "$USERR1"}, {40, "0.0"},
    {9, "$USERR2"}, {40, "0.0"},
    {9, "$USERR3"}, {40, "0.0"},
    {9, "$USERR4"}, {40, "0.0"},
    {9, "$USERR5"}, {40, "0.0"},
    {9, "$WORLDVIEW"}, {70, "1"},
    {9, "$SHADEDGE"}, {70, "3"},
    {9, "$SHADEDIF"}, {70, "70"},
    {9, "$TILEMODE"}, {70, "1"},
    {9, "$MAXACTVP"}, {70, "48"},
    {9, "$PINSBASE"}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"},
    {9, "$PLIMCHECK"}, {70, "0"},
    {9, "$PEXTMIN"}, {10, "1.000000E+20"}, {20, "1.000000E+20"}, {30, "1.000000E+20"},
    {9, "$PEXTMAX"}, {10, "-1.000000E+20"}, {20, "-1.000000E+20"}, {30, "-1.000000E+20"},
    {9, "$PLIMMIN"}, {10, "0.0"}, {20, "0.0"},
    {9, "$PLIMMAX"}, {10, "12.0"}, {20, "9.0"},
    {9, "$UNITMODE"}, {70, "0"},
    {9, "$VISRETAIN"}, {70, "1"},
    {9, "$PLINEGEN"}, {70, "0"},
    {9, "$PSLTSCALE"}, {70, "1"},
    {9, "$TREEDEPTH"}, {70, "3020"},
    {9, "$PICKSTYLE"}, {70, "1"},
    {9, "$CMLSTYLE"}, {2, "STANDARD"},
    {9, "$CMLJUST"}, {70, "0"},
    {9, "$CMLSCALE"}, {40, "1.0"},
    {9, "$SAVEIMAGES"}, {70, "0"},
    {0, "ENDSEC"},
};

// Seven pairs for one class record. Code 280 is 0 in each of them; the proxy flags and the 281
// flag are passed as text, like the rest.
#define BOLVAR_DXF_CLASS(record, name, application, proxy, flag281) \
    {0, "CLASS"}, {1, record}, {2, name}, {3, application}, {90, proxy}, {280, "0"}, {281, flag281}

// The quotes around some application names are part of the value and reach the file. OLE2FRAME has
// an empty one, which still takes up its value line, because a reader counts on lines coming in
// twos.
constexpr SPair kClasses[] = {
    {0, "SECTION"}, {2, "CLASSES"},
    BOLVAR_DXF_CLASS("LWPOLYLINE", "AcDbPolyline", "\"AutoCAD\"", "0", "1"),
    BOLVAR_DXF_CLASS("IMAGE", "AcDbRasterImage", "ISM", "127", "1"),
    BOLVAR_DXF_CLASS("OLE2FRAME", "AcDbOle2Frame", "", "0", "1"),
    BOLVAR_DXF_CLASS("HATCH", "AcDbHatch", "\"ACAD_SEDONA\"", "0", "1"),
    BOLVAR_DXF_CLASS("DICTIONARYVAR", "AcDbDictionaryVar", "\"AutoCAD\"", "0", "0"),
    BOLVAR_DXF_CLASS("RASTERVARIABLES", "AcDbRasterVariables", "ISM", "0", "0"),
    BOLVAR_DXF_CLASS("IMAGEDEF", "AcDbRasterImageDef", "ISM", "0", "0"),
    BOLVAR_DXF_CLASS("IMAGEDEF_REACTOR", "AcDbRasterImageDefReactor", "ISM", "1", "0"),
    BOLVAR_DXF_CLASS("IDBUFFER", "AcDbIdBuffer", "\"Acad\"", "0", "0"),
    BOLVAR_DXF_CLASS("SPATIAL_FILTER", "AcDbSpatialFilter", "\"Acad\"", "0", "0"),
    BOLVAR_DXF_CLASS("XRECORD", "AcDbXrecord", "\"<BuiltIn>\"", "0", "0"),
    BOLVAR_DXF_CLASS("SORTENTSTABLE", "AcDbSortentsTable", "\"AutoCAD\"", "0", "0"),
    BOLVAR_DXF_CLASS("LAYER_INDEX", "AcDbLayerIndex", "\"Acad\"", "0", "0"),
    BOLVAR_DXF_CLASS("SPATIAL_INDEX", "AcDbSpatialIndex", "\"Acad\"", "0", "0"),
    BOLVAR_DXF_CLASS("OBJECT_PTR", "CAseDLPNTableRecord", "\"ASE-LPNTableRecord\"", "1", "0"),
    {0, "ENDSEC"},
};

#undef BOLVAR_DXF_CLASS

// Opens a symbol table; the records follow it and the array itself closes it with ENDTAB. The
// count is plain text and is not worked out from the records, so it has to be looked at when a
// record is added.
#define BOLVAR_DXF_TABLE(name, handle, count) \
    {0, "TABLE"}, {2, name}, {5, handle}, {100, "AcDbSymbolTable"}, {70, count}
// The common start of a record, up to its name; the pairs special to the type come after it.
// DIMSTYLE is spelled out instead, since its handle goes under code 105 and code 5 has another use
// there.
#define BOLVAR_DXF_RECORD(type, handle, recordClass, name) \
    {0, type}, {5, handle}, {100, "AcDbSymbolTableRecord"}, {100, recordClass}, {2, name}

// Handles are hexadecimal text and must be unique across the tables, blocks and objects. The
// highest is 25, well below CDxfExport::kFirstHandle, 0xC2. Some are referred to elsewhere: code
// 340 of the DIMSTYLE names F, the STANDARD text style. In the VPORT record the text under code 41
// has to agree with kViewAspect, or the opening view is worked out for other proportions than the
// file states.
constexpr SPair kTables[] = {
    {0, "SECTION"}, {2, "TABLES"},
    BOLVAR_DXF_TABLE("VPORT", "8", "1"),
    BOLVAR_DXF_RECORD("VPORT", "25", "AcDbViewportTableRecord", "*ACTIVE"), {70, "64"},
    {10, "0.0"}, {20, "0.0"}, {11, "1.0"}, {21, "1.0"}, {12, kViewCentreX}, {22, kViewCentreY},
    {13, "0.0"}, {23, "0.0"}, {14, "0.5"}, {24, "0.5"}, {15, "0.5"}, {25, "0.5"},
    {16, "0.0"}, {26, "0.0"}, {36, "1.0"}, {17, "0.0"}, {27, "0.0"}, {37, "0.0"},
    {40, kViewHeight}, {41, "1.997783"}, {42, "50.0"}, {43, "0.0"}, {44, "0.0"}, {50, "0.0"}, {51, "0.0"},
    {71, "0"}, {72, "100"}, {73, "1"}, {74, "1"}, {75, "0"}, {76, "0"}, {77, "0"}, {78, "0"},
    {0, "ENDTAB"},
    BOLVAR_DXF_TABLE("LTYPE", "5", "3"),
    BOLVAR_DXF_RECORD("LTYPE", "12", "AcDbLinetypeTableRecord", "BYBLOCK"), {70, "0"},
    {3, ""}, {72, "65"}, {73, "0"}, {40, "0.0"},
    BOLVAR_DXF_RECORD("LTYPE", "13", "AcDbLinetypeTableRecord", "BYLAYER"), {70, "0"},
    {3, ""}, {72, "65"}, {73, "0"}, {40, "0.0"},
    BOLVAR_DXF_RECORD("LTYPE", "14", "AcDbLinetypeTableRecord", "CONTINUOUS"), {70, "64"},
    {3, "Solidline"}, {72, "65"}, {73, "0"}, {40, "0.0"},
    {0, "ENDTAB"},
    BOLVAR_DXF_TABLE("LAYER", "2", "1"),
    BOLVAR_DXF_RECORD("LAYER", "E", "AcDbLayerTableRecord", "0"), {70, "64"}, {62, "7"}, {6, "CONTINUOUS"},
    {0, "ENDTAB"},
    BOLVAR_DXF_TABLE("STYLE", "3", "1"),
    BOLVAR_DXF_RECORD("STYLE", "F", "AcDbTextStyleTableRecord", "STANDARD"), {70, "64"},
    {40, "0.0"}, {41, "1.0"}, {50, "0.0"}, {71, "0"}, {42, "0.2"}, {3, "txt.shx"}, {4, ""},
    {0, "ENDTAB"},
    BOLVAR_DXF_TABLE("VIEW", "6", "0"),
    {0, "ENDTAB"},
    BOLVAR_DXF_TABLE("UCS", "7", "0"),
    {0, "ENDTAB"},
    BOLVAR_DXF_TABLE("APPID", "9", "1"),
    BOLVAR_DXF_RECORD("APPID", "10", "AcDbRegAppTableRecord", "ACAD"), {70, "64"},
    {0, "ENDTAB"},
    BOLVAR_DXF_TABLE("DIMSTYLE", "A", "1"),
    {0, "DIMSTYLE"}, {105, "1D"}, {100, "AcDbSymbolTableRecord"}, {100, "AcDbDimStyleTableRecord"},
    {2, "STANDARD"}, {70, "64"},
    {3, ""}, {4, ""}, {5, ""}, {6, ""}, {7, ""},
    {40, "1.0"}, {41, "0.18"}, {42, "0.0625"}, {43, "0.38"}, {44, "0.18"},
    {45, "0.0"}, {46, "0.0"}, {47, "0.0"}, {48, "0.0"},
    {140, "0.18"}, {141, "0.09"}, {142, "0.0"}, {143, "25.4"}, {144, "1.0"}, {145, "0.0"},
    {146, "1.0"}, {147, "0.09"},
    {71, "0"}, {72, "0"}, {73, "1"}, {74, "1"}, {75, "0"}, {76, "0"}, {77, "0"}, {78, "0"},
    {170, "0"}, {171, "2"}, {172, "0"}, {173, "0"}, {174, "0"}, {175, "0"}, {176, "0"}, {177, "0"},
    {178, "0"},
    {270, "2"}, {271, "4"}, {272, "4"}, {273, "2"}, {274, "2"}, {340, "F"}, {275, "0"},
    {280, "0"}, {281, "0"}, {282, "0"}, {283, "1"}, {284, "0"}, {285, "0"}, {286, "0"}, {287, "3"},
    {288, "0"},
    {0, "ENDTAB"},
    BOLVAR_DXF_TABLE("BLOCK_RECORD", "1", "0"),
    BOLVAR_DXF_RECORD("BLOCK_RECORD", "18", "AcDbBlockTableRecord", "*MODEL_SPACE"),
    BOLVAR_DXF_RECORD("BLOCK_RECORD", "15", "AcDbBlockTableRecord", "*PAPER_SPACE"),
    {0, "ENDTAB"},
    {0, "ENDSEC"},
};

#undef BOLVAR_DXF_RECORD
#undef BOLVAR_DXF_TABLE

// The two block names repeat those of the BLOCK_RECORD table, and code 67 marks the paper-space
// one. The last line opens ENTITIES without closing it, so that whatever is appended next lands in
// that section.
constexpr SPair kBlocks[] = {
    {0, "SECTION"}, {2, "BLOCKS"},
    {0, "BLOCK"}, {5, "19"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbBlockBegin"},
    {2, "*MODEL_SPACE"}, {70, "0"}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"}, {3, "*MODEL_SPACE"}, {1, ""},
    {0, "ENDBLK"}, {5, "1A"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbBlockEnd"},
    {0, "BLOCK"}, {5, "16"}, {100, "AcDbEntity"}, {67, "1"}, {8, "0"}, {100, "AcDbBlockBegin"},
    {2, "*PAPER_SPACE"}, {70, "0"}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"}, {3, "*PAPER_SPACE"}, {1, ""},
    {0, "ENDBLK"}, {5, "17"}, {100, "AcDbEntity"}, {67, "1"}, {8, "0"}, {100, "AcDbBlockEnd"},
    {0, "ENDSEC"},
    {0, "SECTION"}, {2, "ENTITIES"},
};

// Starts by closing the section that kBlocks opened. The objects form a tree by handle: C lists D
// and 1B, and 1B lists 1C. Each child names its parent again under code 330, so changing a handle
// means changing both ends.
constexpr SPair kTail[] = {
    {0, "ENDSEC"},
    {0, "SECTION"}, {2, "OBJECTS"},
    {0, "DICTIONARY"}, {5, "C"}, {100, "AcDbDictionary"},
    {3, "ACAD_GROUP"}, {350, "D"}, {3, "ACAD_MLINESTYLE"}, {350, "1B"},
    {0, "DICTIONARY"}, {5, "D"}, {102, "{ACAD_REACTORS"}, {330, "C"}, {102, "}"}, {100, "AcDbDictionary"},
    {0, "DICTIONARY"}, {5, "1B"}, {102, "{ACAD_REACTORS"}, {330, "C"}, {102, "}"}, {100, "AcDbDictionary"},
    {3, "STANDARD"}, {350, "1C"},
    {0, "MLINESTYLE"}, {5, "1C"}, {102, "{ACAD_REACTORS"}, {330, "1B"}, {102, "}"}, {100, "AcDbMlineStyle"},
    {2, "STANDARD"}, {70, "0"}, {3, ""}, {62, "256"}, {51, "90.0"}, {52, "90.0"}, {71, "2"},
    {49, "0.5"}, {62, "256"}, {6, "BYLAYER"},
    {49, "-0.5"}, {62, "256"}, {6, "BYLAYER"},
    {0, "ENDSEC"},
    {0, "EOF"},
};
// clang-format on

// The value the drawing's extent gives a pair of the template, none for a pair that stays.
// The view is centred on the drawing and tall enough for its height and, at the viewport's
// proportions, its width.
std::optional<double> ExtentValue(const SPair& pair, const CDxfExtent& e) {
    // An empty extent still holds infinities, which must not reach the file. This is also how
    // WritePairs leaves a table untouched when it gets no extent.
    if (e.IsEmpty())
        return std::nullopt;
    // Addresses are compared here, not characters.
    if (pair.pszValue == kExtMin || pair.pszValue == kExtMax) {
        const bool min = pair.pszValue == kExtMin;
        // One placeholder serves all three axes of a corner, so the group code decides which edge
        // is meant.
        switch (pair.nCode) {
        case 10:
            return min ? e.minX : e.maxX;
        case 20:
            return min ? e.minY : e.maxY;
        // Code 30, the z value: the extent knows only x and y, so the drawing is given as flat.
        default:
            return 0.0;
        }
    }
    // The middle between the edges: from -100 to 500 the centre is 200.
    if (pair.pszValue == kViewCentreX)
        return (e.minX + e.maxX) / 2;
    if (pair.pszValue == kViewCentreY)
        return (e.minY + e.maxY) / 2;
    // The larger of the height itself and the height at which the width fits. A drawing 400 wide
    // and 100 high needs 400 / 1.997783, about 200.22, which is more than 100; with the margin the
    // view is about 210.23 high.
    if (pair.pszValue == kViewHeight)
        return std::max(e.maxY - e.minY, (e.maxX - e.minX) / kViewAspect) * kViewMargin;
    // Not a placeholder, so the caller writes the template's own text.
    return std::nullopt;
}

// Writes the pairs in array order and stops at the first failure. Without an extent argument the
// default is empty, and only the handle seed is then replaced.
bool WritePairs(CDxfFile& file, std::span<const SPair> pairs, quint32 handleSeed, const CDxfExtent& extent = {}) {
    // Template text goes out through WriteBytes, which leaves the file's extent alone; otherwise
    // fixed points such as the 12 by 9 limits would widen it. The replaced coordinates do go
    // through WriteReal and are counted, but they lie within the given extent.
    for (const SPair& pair : pairs) {
        bool written = false;
        // Asked first, because a null value has no text for the last branch to write.
        if (!pair.pszValue)
            written = file.WriteHandle(pair.nCode, handleSeed);
        else if (const std::optional<double> value = ExtentValue(pair, extent))
            written = file.WriteReal(pair.nCode, *value);
        else
            written = file.WriteBytes(pair.nCode, pair.pszValue);
        // What was written before stays in the file, so after FALSE the drawing is cut short and
        // not fit for use.
        if (!written)
            return false;
    }
    return true;
}

} // namespace

// The seed is written into the header although it is known only after the last entity, and the
// same goes for the extent.
bool CDxfTemplate::WriteHead(CDxfFile& file, quint32 handleSeed, const CDxfExtent& extent) {
    // The sections go out in the order HEADER, CLASSES, TABLES, BLOCKS, and the first failure
    // skips the rest. Only the header and the tables contain extent placeholders, so the other two
    // are called without one.
    return WritePairs(file, kHeader, handleSeed, extent) && WritePairs(file, kClasses, handleSeed) &&
           WritePairs(file, kTables, handleSeed, extent) && WritePairs(file, kBlocks, handleSeed);
}

bool CDxfTemplate::WriteTail(CDxfFile& file) {
    // The tail has no seed pair, so the 0 is never written.
    return WritePairs(file, kTail, 0);
}
