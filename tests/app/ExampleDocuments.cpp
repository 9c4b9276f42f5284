/*
 * Builds two process examples, an nMOS transistor and a CMOS inverter, and turns them into the
 * bytes of a layout file and a route file. Small helpers fill one RouteStep each, and the two
 * document builders string these steps together beside a list of masks. Route and layout meet only
 * through the mask names, which both spell as text. Steps run in the order they are pushed, so
 * moving one changes what lies on top for those after it. Layouts come from mouse presses sent to
 * the polygon editor, routes from formatting each step.
 */
#include "ExampleDocuments.h"

#include "base/TextFile.h"
#include "canvas/MaskIndicators.h"
#include "canvas/PolygonEditor.h"
#include "layout/LayoutEdit.h"
#include "layout/MaskCommands.h"
#include "layout/TopFile.h"
#include "route/RouteLine.h"
#include "surface/CanvasInput.h"
#include "surface/DrawingSurface.h"

#include <memory>

using namespace crosmel;

namespace {

RouteStep step(StepOperation operation) {
    RouteStep s;
    s.Operation = operation;
    return s;
}

RouteStep subs(const char* title, const char* type, const char* impurity, const char* depth) {
    RouteStep s = step(StepOperation::SUBS);
    s.Title = QString::fromLatin1(title);
    s.TypeLetter = QString::fromLatin1(type);
    s.Impurity = QString::fromLatin1(impurity);
    s.Depth = QString::fromLatin1(depth);
    return s;
}

RouteStep oxid(const char* title, const char* thickness) {
    RouteStep s = step(StepOperation::OXID);
    s.Title = QString::fromLatin1(title);
    s.Thickness = QString::fromLatin1(thickness);
    return s;
}

RouteStep depo(const char* title, const char* type, const char* thickness) {
    RouteStep s = step(StepOperation::DEPO);
    s.Title = QString::fromLatin1(title);
    s.TypeLetter = QString::fromLatin1(type);
    s.Thickness = QString::fromLatin1(thickness);
    return s;
}

RouteStep etch(const char* title, const char* depth) {
    RouteStep s = step(StepOperation::ETCH);
    s.Title = QString::fromLatin1(title);
    s.Depth = QString::fromLatin1(depth);
    return s;
}

RouteStep dope(const char* type, const char* peak, const char* depth, const char* delta) {
    RouteStep s = step(StepOperation::DOPE);
    s.TypeLetter = QString::fromLatin1(type);
    s.Peak = QString::fromLatin1(peak);
    s.Depth = QString::fromLatin1(depth);
    s.Delta = QString::fromLatin1(delta);
    return s;
}

// The mask name has to match one in the document's own mask list. Implant steps use this too, with
// no resist deposited before and a dope step after it.
RouteStep mask(const char* resist, const char* exposure, const char* maskName,
               const char* polarity) {
    RouteStep s = step(StepOperation::MASK);
    s.Title = QString::fromLatin1(resist);
    s.ExposureTitle = QString::fromLatin1(exposure);
    s.MaskName = QString::fromLatin1(maskName);
    s.Polarity = QString::fromLatin1(polarity);
    return s;
}

// The etch acts on whatever lies on top, so a photoresist step is: coat, expose, etch the
// resist and the layer under it where the mask opens, then strip the resist where it is left
// with the opposite polarity. The resist is thin, so that the strip, which also bites where
// the edge of the first etch faded out, leaves only small notches at the edges.
void photolithography(std::vector<RouteStep>& route, const char* resist, const char* exposure,
                      const char* stripExposure, const char* maskName, bool openInside,
                      const char* etchTitle, double layerDepth, const char* stripTitle) {
    constexpr double resistThickness = 0.125;
    // The first etch has to go through the resist as well: for a layer of 0.625 it is 0.125 +
    // 0.625 = 0.75 deep. These byte arrays own the text behind constData(); the helpers copy it
    // into QStrings.
    const QByteArray etchDepth = QByteArray::number(resistThickness + layerDepth);
    const QByteArray stripDepth = QByteArray::number(resistThickness);
    route.push_back(depo(resist, "F", stripDepth.constData()));
    // With openInside true the layer is etched away inside the mask's shapes, as for contact
    // holes; with false it stays there, as for gates and metal.
    route.push_back(mask(resist, exposure, maskName, openInside ? "POSI" : "NEGA"));
    route.push_back(etch(etchTitle, etchDepth.constData()));
    route.push_back(mask(resist, stripExposure, maskName, openInside ? "NEGA" : "POSI"));
    route.push_back(etch(stripTitle, stripDepth.constData()));
}

ExampleDocument nmos() {
    ExampleDocument d{"nmos", {}, {}, 0.0f, 300.0f};
    d.masks = {
        {"Active", 0x0000A000, {{"Transistor", 60, 150, 540, 450}}},
        {"Gate", 0x00008CFF, {{"GateStrip", 270, 100, 330, 500}, {"GatePad", 250, 500, 350, 580}}},
        {"Contact",
         0x00404040,
         {{"SourceContact", 120, 265, 190, 335},
          {"DrainContact", 410, 265, 480, 335},
          {"GateContact", 280, 520, 320, 560}}},
        {"Metal",
         0x00C08000,
         {{"Source", 90, 235, 220, 365},
          {"Drain", 380, 235, 510, 365},
          {"GateLead", 260, 510, 340, 570}}},
    };
    std::vector<RouteStep>& r = d.route;
    r.push_back(subs("Substrate", "p", "1E15", "3"));
    r.push_back(oxid("FieldOxide", "1"));
    photolithography(r, "Resist1", "ExposeActive", "StripActive", "Active", true, "OpenActive", 1,
                     "StripResist1");
    r.push_back(oxid("GateOxide", "0.125"));
    r.push_back(depo("Poly", "n", "0.5"));
    // 0.625 is the 0.5 of poly plus the 0.125 of gate oxide under it. Beside the gate this bares
    // the substrate for the implant; over the field it takes off the gate oxide and leaves the
    // field oxide its full 1, as the batch test expects.
    photolithography(r, "Resist2", "ExposeGate", "StripGate", "Gate", false, "PolyEtch", 0.625,
                     "StripResist2");
    // Field oxide and gate shield the substrate; the implant reaches the open active area.
    r.push_back(mask("Implant", "SourceDrain", "Active", "POSI"));
    // The batch test shows what depth and delta do: the upper 0.25 of the substrate's 3 becomes an
    // n layer of 0.25 + 0.125 = 0.375, with 2.75 left below. In the gate, the 0.5 of poly turns
    // into 0.25 and 0.375 in the same way.
    r.push_back(dope("n", "1E20", "0.25", "0.125"));
    r.push_back(depo("Insulator", "O", "0.75"));
    photolithography(r, "Resist3", "ExposeContacts", "StripContacts", "Contact", true,
                     "ContactEtch", 0.75, "StripResist3");
    r.push_back(depo("Aluminium", "M", "0.5"));
    photolithography(r, "Resist4", "ExposeMetal", "StripMetal", "Metal", false, "MetalEtch", 0.5,
                     "StripResist4");
    return d;
}

// At y 300 the cut meets two separate gates, x 110 to 150 and 445 to 485; InputStrip joins them at
// y 100 to 160, away from the cut. The metal area Output spans x 170 to 425 and so connects both
// drain contacts.
ExampleDocument cmosInverter() {
    ExampleDocument d{"cmos-inverter", {}, {}, 0.0f, 300.0f};
    d.masks = {
        // The well reaches past the right end of the cut's window.
        {"NWell", 0x0000C0C0, {{"Well", 300, 120, 640, 480}}},
        {"Active",
         0x0000A000,
         {{"NTransistor", 20, 200, 260, 400}, {"PTransistor", 340, 200, 580, 400}}},
        {"Poly",
         0x00008CFF,
         {{"NGate", 110, 160, 150, 440},
          {"PGate", 445, 160, 485, 440},
          {"InputStrip", 110, 100, 485, 160}}},
        // The implants reach the active areas only: field oxide and gates shield the rest.
        {"NPlus", 0x00FF8080, {{"NSourceDrain", 20, 190, 260, 410}}},
        {"PPlus", 0x008080FF, {{"PSourceDrain", 340, 190, 580, 410}}},
        {"Contact",
         0x00404040,
         {{"NSource", 40, 270, 80, 330},
          {"NDrain", 195, 270, 235, 330},
          {"PDrain", 360, 270, 400, 330},
          {"PSource", 520, 270, 560, 330},
          {"Input", 285, 115, 315, 145}}},
        {"Metal",
         0x00C08000,
         {{"Ground", 15, 250, 100, 560},
          {"Output", 170, 250, 425, 350},
          {"Supply", 500, 250, 595, 560},
          {"InputLead", 275, 20, 325, 155}}},
    };
    std::vector<RouteStep>& r = d.route;
    r.push_back(subs("Substrate", "p", "1E15", "3"));
    r.push_back(mask("Implant", "WellImplant", "NWell", "POSI"));
    // Depth 1.5 with delta 0 splits the substrate evenly, 1.5 of p under 1.5 of n. The well has to
    // go in before the field oxide, which would shield the substrate.
    r.push_back(dope("n", "1E16", "1.5", "0"));
    r.push_back(oxid("FieldOxide", "1"));
    photolithography(r, "Resist1", "ExposeActive", "StripActive", "Active", true, "OpenActive", 1,
                     "StripResist1");
    r.push_back(oxid("GateOxide", "0.125"));
    r.push_back(depo("Poly", "n", "0.5"));
    photolithography(r, "Resist2", "ExposeGates", "StripGates", "Poly", false, "PolyEtch", 0.625,
                     "StripResist2");
    // Active opens both transistors at once, so each implant needs a mask of its own; nmos() can
    // reuse Active for its single one.
    r.push_back(mask("Implant", "NSourceDrain", "NPlus", "POSI"));
    r.push_back(dope("n", "1E20", "0.25", "0.125"));
    r.push_back(mask("Implant", "PSourceDrain", "PPlus", "POSI"));
    r.push_back(dope("p", "1E19", "0.25", "0.125"));
    r.push_back(depo("Insulator", "O", "0.75"));
    photolithography(r, "Resist3", "ExposeContacts", "StripContacts", "Contact", true,
                     "ContactEtch", 0.75, "StripResist3");
    r.push_back(depo("Aluminium", "M", "0.5"));
    photolithography(r, "Resist4", "ExposeMetal", "StripMetal", "Metal", false, "MetalEtch", 0.5,
                     "StripResist4");
    return d;
}

} // namespace

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
const std::vector<ExampleDocument>& ExampleDocuments() {
    static const std::vector<ExampleDocument> examples = {nmos(), cmosInverter()};
    return examples;
}

QByteArray ExampleLayoutBytes(const ExampleDocument& example) {
    // The tables of the layout are large; they live on the heap.
    const auto layout = std::make_unique<LayoutModel>();
    Stack undo = newUndoStack();
    // One canvas pixel per layout unit, so that a click lands on the unit it names.
    CanvasView view{0.0f, 0.0f, 1000.0f, 1000.0f, 1.0f};
    Indicators indicators;
    std::vector<std::int16_t> areaBuffer{-1};
    DrawingSurface canvas(1000, 1000);
    float pickedX = 0.0f, pickedY = -1.0f;
    PolygonEditor editor(*layout, undo, view, indicators, canvas, pickedX, pickedY);
    LayoutEdit edit{*layout, indicators, undo, areaBuffer};
    for (const ExampleMask& m : example.masks) {
        AddMaskNamed(*layout, indicators, QString::fromLatin1(m.name));
        // The call names no mask, so it has to follow the add, while the new mask is the current
        // one.
        changeMaskColor(edit, m.color);
        for (const ExampleArea& a : m.areas) {
            // The area Transistor of nmos() becomes left presses at (60, 150), (540, 150), (540,
            // 450) and (60, 450), then a right press on the last corner to finish the polygon. Its
            // name goes into the shared indicators after the first press and before the finishing
            // one.
            editor.mousePressed(LeftButton, a.left, a.top);
            indicators.areaText = QString::fromLatin1(a.name);
            editor.mousePressed(LeftButton, a.right, a.top);
            editor.mousePressed(LeftButton, a.right, a.bottom);
            editor.mousePressed(LeftButton, a.left, a.bottom);
            editor.mousePressed(RightButton, a.left, a.bottom);
        }
    }
    // std::get throws std::bad_variant_access if the result holds anything but bytes, so a failure
    // can't pass for an empty layout.
    return std::get<QByteArray>(topFileBytes(*layout));
}

QByteArray ExampleRouteBytes(const ExampleDocument& example) {
    QStringList lines;
    // Step numbers start at 1: nmos() gives 1 to 28, cmosInverter() 1 to 32.
    for (std::size_t k = 0; k < example.route.size(); ++k)
        lines.append(BuildRouteLine(example.route[k], static_cast<int>(k) + 1));
    return std::get<QByteArray>(textFileBytes(lines));
}
