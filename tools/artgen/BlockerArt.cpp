/*
 * Draws the board's blockers as vector pictures and adds them to the shared ArtSet. AddAll runs
 * the drawing functions over their ranges of layers, and the layer count both shapes the drawing
 * and ends the file name. A drawing is built from back to front, normally shadow, body, details
 * and highlight, so the order of the calls decides what covers what. Shapes come from fixed tables
 * and formulas with no random numbers, which keeps the output the same on every run.
 */
#include "tools/artgen/BlockerArt.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tools/artgen/ArtSet.h"
#include "tools/artgen/PieceBody.h"
#include "tools/artgen/Svg.h"

namespace crumble::art::blockerart {
namespace {

using namespace shapes;
using body::kCanvas;
using body::kCentre;
using body::kSize;

const std::string kSymbols = "Textures/symbol/";

Svg Canvas() {
    return Svg(kCanvas, kCanvas);
}

// Angles are in degrees and y grows downwards, so they run clockwise on screen from the right. For
// a centre of (64, 64) and radius 10, -90 gives (64, 54), straight above.
Point OnCircle(Point centre, double radius, double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
}

// A chunky rock outline: radii vary round the rim so it does not look drawn by compass.
Polygon Rock(Point centre, double radius) {
    // Factors on the radius, one for each of the eight corners. At radius 54 the corners lie
    // between 48.6 (0.9) and 55.6 (1.03) from the centre.
    static constexpr double kBumps[] = {1.0, 0.93, 1.02, 0.95, 1.0, 0.9, 1.03, 0.94};
    Polygon corners;
    for (int k = 0; k < 8; ++k)
        corners.push_back(OnCircle(centre, radius * kBumps[k], 22.5 + 45 * k));
    // The rounding grows with the radius, so a small rock keeps the look of a large one.
    return Rounded(corners, radius * 0.32);
}

// Cracks from the rim inwards, one per layer lost, each at its own angle.
void Cracks(Svg& svg, Point centre, double radius, int count, const std::string& ink) {
    // Cracks are taken from the front of this table, so a picture with one more crack keeps the
    // earlier ones in place and the damage seems to grow. The index wraps after eight; the callers
    // here ask for four at most.
    static constexpr double kAngles[] = {-60, 150, 30, 240, 95, 195, 320, -15};
    for (int k = 0; k < count; ++k) {
        const double a = kAngles[k % 8];
        const Point from = OnCircle(centre, radius * 0.95, a);
        // The inner end is turned 25 degrees from the outer one, so a crack slants past the centre
        // instead of pointing at it. At radius 54 it runs from 51.3 to 13.5 units out.
        const Point to = OnCircle(centre, radius * 0.25, a + 25);
        const Polygon crack = Zigzag(from, to, 3, radius * 0.08);
        svg.Polyline(crack, Paint::Line(ink, 4.6));
        // A thin pale copy, shifted right and down and painted over the dark line, reads as the
        // lit lip of the crack.
        svg.Polyline(Moved(crack, 1.2, 1.4), Paint::Line(colour::kWhite, 1.4, 0.35));
    }
}

// Expects 1 to 5 layers. The mix fraction runs from 0 at five layers to 1 at one, and the cracks
// from none to four. Dividing by 4.0 matters: with a whole-number 4, the pictures for two, three
// and four layers would all get 0 and share one colour.
void Stone(ArtSet& set, int layers) {
    Svg svg = Canvas();
    body::Shadow(svg, kCentre, kSize);
    const std::string fill = colour::Mix("#5A6474", "#C6CCD4", (5 - layers) / 4.0);
    const Polygon rock = Rock(kCentre, 54);
    svg.Shape(rock, Paint::Outlined(body::Shading(svg, fill, kCentre, kSize),
                                    colour::Darker(fill, 0.45), 4));
    svg.Shape(Rock({kCentre.x - 6, kCentre.y - 8}, 30), Paint::Fill(colour::kWhite, 0.13));
    Cracks(svg, kCentre, 54, 5 - layers, colour::kCrack);
    body::Highlight(svg, Emblem::Circle, kCentre, kSize * 0.9);
    set.Picture(kSymbols + "stone" + std::to_string(layers), svg);
}

// Dark glossy oil over the rock's top.
void OilCoat(Svg& svg, Point centre, double width) {
    // Half the width; the coat's other measures across and its height above the centre follow from
    // it.
    const double w = width / 2;
    // The outline starts at the left edge, climbs over the top in two curves to the right edge,
    // then comes back leftwards along the dripping lower edge.
    std::string drip = "M" + Svg::Num(centre.x - w) + " " + Svg::Num(centre.y - 6);
    drip += "Q" + Svg::Num(centre.x - w) + " " + Svg::Num(centre.y - w * 1.05) + " " +
            Svg::Num(centre.x) + " " + Svg::Num(centre.y - w * 1.05);
    drip += "Q" + Svg::Num(centre.x + w) + " " + Svg::Num(centre.y - w * 1.05) + " " +
            Svg::Num(centre.x + w) + " " + Svg::Num(centre.y - 4);
    // Each round covers w / 2, so four rounds lead from the right edge back to the left one. For a
    // width of 100, w is 50 and the rounds end at +25, 0, -25 and -50 from the centre. Changing
    // the number of rounds without the step would leave the edge short or overshoot it.
    for (int k = 0; k < 4; ++k) {
        const double x0 = centre.x + w - k * w / 2;
        // Long and short drips alternate. This is the curve's control point, which the curve does
        // not reach: with 22 the drip hangs about 9.5 below the centre, with 10 about 3.5.
        const double deep = (k % 2 == 0 ? 22 : 10);
        drip += "Q" + Svg::Num(x0 - w / 8) + " " + Svg::Num(centre.y + deep) + " " +
                Svg::Num(x0 - w / 4) + " " + Svg::Num(centre.y - 2);
        drip += "Q" + Svg::Num(x0 - w * 3 / 8) + " " + Svg::Num(centre.y + 4) + " " +
                Svg::Num(x0 - w / 2) + " " + Svg::Num(centre.y - 4);
    }
    drip += "Z";
    svg.Path(drip, Paint::Fill(colour::kOil, 0.92));
    svg.Shape(Turned(Ellipse({centre.x - w * 0.35, centre.y - w * 0.6}, w * 0.28, w * 0.1, 36),
                     {centre.x - w * 0.35, centre.y - w * 0.6}, -18),
              Paint::Fill(colour::kWhite, 0.55));
}

void StoneInOil(ArtSet& set) {
    Svg svg = Canvas();
    body::Shadow(svg, kCentre, kSize);
    const std::string fill = "#8E98A5";
    svg.Shape(Rock(kCentre, 54), Paint::Outlined(body::Shading(svg, fill, kCentre, kSize),
                                                 colour::Darker(fill, 0.45), 4));
    OilCoat(svg, {kCentre.x, kCentre.y - 2}, 100);
    set.Picture(kSymbols + "stone_oil", svg);
}

// A round pebble that falls like a piece: sandy granite, grooved bands per layer.
void MovableStone(ArtSet& set, int layers) {
    // Takes 1 to 5 layers, with the same mix fraction and crack count as Stone.
    Svg svg = Canvas();
    body::Shadow(svg, kCentre, kSize);
    const std::string fill = colour::Mix("#8D6E55", "#D2B48C", (5 - layers) / 4.0);
    const Polygon pebble = Ellipse(kCentre, 54, 48);
    svg.Shape(pebble, Paint::Outlined(body::Shading(svg, fill, kCentre, kSize),
                                      colour::Darker(fill, 0.45), 4));
    for (int k = 0; k < layers; ++k) {
        // Bands fill from the top, 14 apart: one layer has a band at -28 from the centre, five
        // reach +28.
        const double y = kCentre.y - 28 + k * 14;
        // Half the chord of an ellipse of 50 by 48 at this height, a little narrower than the
        // pebble so the band stays inside the outline. It is 50 at the middle and about 40.6 at 28
        // above or below. The max keeps the root's argument from going negative if a band were
        // placed beyond 48.
        const double half = 50 * std::sqrt(std::max(0.0, 1 - std::pow((y - kCentre.y) / 48, 2)));
        svg.Path("M" + Svg::Num(kCentre.x - half + 6) + " " + Svg::Num(y) + "Q" +
                     Svg::Num(kCentre.x) + " " + Svg::Num(y + 6) + " " +
                     Svg::Num(kCentre.x + half - 6) + " " + Svg::Num(y),
                 Paint::Line(colour::Darker(fill, 0.3), 3.2, 0.8));
    }
    Cracks(svg, kCentre, 50, 5 - layers, colour::Darker(fill, 0.6));
    body::Highlight(svg, Emblem::Circle, kCentre, kSize * 0.9);
    set.Picture(kSymbols + "move_static_stone" + std::to_string(layers), svg);
}

// A coconut: the more layers, the more husk; its last layer is the cracked nut.
void Coconut(ArtSet& set, int layers) {
    Svg svg = Canvas();
    body::Shadow(svg, kCentre, kSize);
    const std::string shell = layers == 1 ? "#8A5A34" : "#6B4226";
    svg.Circle(kCentre, 52,
               Paint::Outlined(body::Shading(svg, shell, kCentre, kSize), "#3E2414", 4));
    // Nine strands for each layer above the last: none at one layer, 36 at five.
    for (int k = 0; k < (layers - 1) * 9; ++k) {
        // Steps of 137.5 degrees, the golden angle, spread the strands round the nut without
        // lining them up in spokes.
        const double a = k * 137.5;
        // The remainder keeps the start between 18 and 46 units out. For k = 4, 29.2 wraps to 1.2
        // and the strand starts at 19.2.
        const double r = 18 + std::fmod(k * 7.3, 28);
        const Point from = OnCircle(kCentre, r, a);
        const Point to = OnCircle(kCentre, r + 9, a + 12);
        svg.Line(from, to, Paint::Line("#C8955E", 2.2, 0.8));
    }
    // The nut's three eyes, in a small triangle at its top.
    for (const Point eye : {Point{-7, -32}, Point{7, -32}, Point{0, -21}})
        svg.Circle({kCentre.x + eye.x, kCentre.y + eye.y}, 4.2, Paint::Fill("#2A170B"));
    if (layers == 1) {
        // The last layer is the bare nut, split across: white shows along the crack.
        const Polygon crack =
            Zigzag({kCentre.x - 42, kCentre.y - 8}, {kCentre.x + 40, kCentre.y + 26}, 3, 6);
        // The gap is the crack followed forwards, then a shifted copy followed backwards. The
        // reversal makes one closed band; in the same direction the outline would cross itself.
        Polygon gap = crack;
        for (auto p = crack.rbegin(); p != crack.rend(); ++p) gap.push_back({p->x - 3, p->y + 7});
        svg.Shape(gap, Paint::Outlined("#FFF7E8", "#3E2414", 2.5));
    }
    body::Highlight(svg, Emblem::Circle, kCentre, kSize * 0.9);
    set.Picture(kSymbols + "move_stone" + std::to_string(layers), svg);
}

// Chocolate: a grooved bar over one slab edge per further layer.
Svg Chocolate(int layers) {
    Svg svg = Canvas();
    body::Shadow(svg, kCentre, kSize);
    // Runs from 0 at one layer to 1 at six.
    const std::string fill = colour::Mix("#9A6238", "#4E2A16", (layers - 1) / 5.0);
    // The lowest slab is painted first, so each slab above leaves only a strip 5 high of it
    // showing. With one layer the loop does nothing.
    for (int k = layers - 1; k >= 1; --k) {
        svg.Rect(16, 14 + k * 5, 96, 84, 12,
                 Paint::Outlined(colour::Darker(fill, 0.12 + 0.05 * k), "#2E170A", 2.5));
    }
    svg.Rect(16, 14, 96, 84, 12,
             Paint::Outlined(body::Shading(svg, fill, {64, 54}, 100), "#2E170A", 3));
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            // Squares start at 24 and 66 and are 38 wide, which leaves a groove of 4 between them
            // and a margin of 8 to the bar's edges. The rows keep the same groove and margin.
            const double x = 24 + column * 42;
            const double y = 22 + row * 36;
            svg.Rect(x, y, 38, 32, 6,
                     Paint::Outlined(colour::Lighter(fill, 0.12), colour::Darker(fill, 0.35), 2));
            svg.Rect(x + 4, y + 3, 30, 6, 3, Paint::Fill(colour::kWhite, 0.18));
        }
    }
    return svg;
}

// Hard stone: a bevelled block bound in iron; one bolt for every layer left.
void HardStone(ArtSet& set, int layers) {
    Svg svg = Canvas();
    body::Shadow(svg, kCentre, kSize);
    const Polygon block = Rounded(Regular(kCentre, 58, 8, 22.5), 8);
    svg.Shape(block, Paint::Outlined("#3F4A5C", "#1E2533", 4));
    const Polygon face = Rounded(Regular(kCentre, 46, 8, 22.5), 6);
    svg.Shape(face, Paint::Outlined(body::Shading(svg, "#6E7F99", kCentre, kSize), "#2B3444", 2.5));
    for (int k = 0; k < layers; ++k) {
        // Bolts go clockwise from the top, 40 degrees apart, so nine close the ring exactly and a
        // tenth would land on the first.
        const Point at = OnCircle(kCentre, 32, -90 + 40.0 * k);
        svg.Circle(at, 6.5, Paint::Outlined("#E8C66A", "#6A4C12", 2));
        svg.Circle({at.x - 1.4, at.y - 1.4}, 1.6, Paint::Fill(colour::kWhite, 0.8));
    }
    svg.Shape(Rounded(Regular({kCentre.x, kCentre.y + 2}, 14, 4, 45), 3),
              Paint::Outlined("#55637A", "#2B3444", 2));
    body::Highlight(svg, Emblem::Circle, kCentre, kSize * 0.9);
    set.Picture("Sprites/hardstone" + std::to_string(layers), svg);
}

// Places inside the jar drawn by FireflyBox, in three loose rows; the index is the light's number
// less one.
constexpr Point kFireflySpots[9] = {{44, 52}, {64, 46}, {84, 52}, {40, 74}, {64, 70},
                                    {88, 74}, {48, 96}, {66, 94}, {84, 98}};

// Every measure scales with size, so the small lights in the jar and the large single firefly
// share one drawing. The glow fades to nothing at its rim, and the wings and bright body go on top
// of it.
void Firefly(Svg& svg, Point at, double size) {
    const std::string glow = svg.RadialGradient(
        at, size * 1.4, {{0, "#FFFFC8"}, {0.35, "#E9FF6A", 0.9}, {1, "#B8F04A", 0}});
    svg.Circle(at, size * 1.4, Paint::Fill(glow));
    svg.Ellipse({at.x - size * 0.45, at.y - size * 0.35}, size * 0.42, size * 0.26,
                Paint::Fill(colour::kWhite, 0.75));
    svg.Ellipse({at.x + size * 0.45, at.y - size * 0.35}, size * 0.42, size * 0.26,
                Paint::Fill(colour::kWhite, 0.75));
    svg.Circle(at, size * 0.38, Paint::Fill("#FFFFFF"));
}

// The firefly box: a glass jar; its template shows one light child per layer.
void FireflyBox(ArtSet& set) {
    Svg jar = Canvas();
    body::Shadow(jar, kCentre, kSize);
    jar.Rect(22, 30, 84, 88, 20, Paint::Outlined("#2D4B5E", "#1B2F3C", 4));
    jar.Rect(28, 36, 72, 76, 16, Paint::Fill("#4E7F97", 0.55));
    jar.Rect(34, 40, 10, 60, 5, Paint::Fill(colour::kWhite, 0.35));
    jar.Rect(30, 14, 68, 20, 8, Paint::Outlined("#C9853B", "#6E4418", 3));
    jar.Rect(36, 18, 56, 5, 2.5, Paint::Fill(colour::kWhite, 0.4));
    set.Picture(kSymbols + "symbol_firfly_box", jar);
    // Each light is drawn at its own spot on a full canvas, so laid over the jar at the same
    // position and scale it falls into place with no offset. The file numbers start at 1.
    for (int k = 0; k < 9; ++k) {
        Svg light = Canvas();
        Firefly(light, kFireflySpots[k], 8.5);
        set.Picture(kSymbols + "firfly_light" + std::to_string(k + 1), light);
    }
    Svg single = Canvas();
    Firefly(single, {64, 62}, 26);
    set.Picture(kSymbols + "firefly", single);
}

void Monster(ArtSet& set) {
    Svg svg = Canvas();
    body::Shadow(svg, kCentre, kSize);
    // The horns come before the body, which then hides their bases.
    svg.Shape(Rounded({{34, 38}, {28, 8}, {52, 30}}, 3), Paint::Outlined("#F3E6C8", "#7A5C2E", 3));
    svg.Shape(Rounded({{94, 38}, {100, 8}, {76, 30}}, 3), Paint::Outlined("#F3E6C8", "#7A5C2E", 3));
    const Polygon blob =
        Rounded({{18, 70}, {30, 30}, {64, 20}, {98, 30}, {110, 70}, {100, 112}, {28, 112}}, 26);
    svg.Shape(blob, Paint::Outlined(body::Shading(svg, "#7CCB3C", {64, 66}, 110), "#3C6E16", 4));
    svg.Circle({64, 56}, 20, Paint::Outlined(colour::kWhite, "#3C6E16", 3));
    svg.Circle({68, 58}, 9, Paint::Fill(colour::kInk));
    svg.Circle({65, 54}, 3, Paint::Fill(colour::kWhite));
    // Two curves share the same corners. Their middles lie at y 95 and 90, which leaves a crescent
    // 5 deep for the mouth.
    svg.Path("M40 86Q64 104 88 86Q64 94 40 86Z", Paint::Outlined("#5A1A2A", "#3C6E16", 3));
    svg.Shape({{48, 89}, {53, 97}, {57, 91}}, Paint::Fill(colour::kWhite));
    svg.Shape({{71, 91}, {75, 97}, {80, 89}}, Paint::Fill(colour::kWhite));
    body::Highlight(svg, Emblem::Circle, {64, 60}, 100);
    set.Picture(kSymbols + "monster", svg);
}

// Colours that differ between cats: marks paints the forehead stripes, muzzle the oval under the
// nose. The outline is derived from the fur, so it needs no entry.
struct CatLook {
    std::string fur;
    std::string marks;
    std::string muzzle;
};

void Cat(ArtSet& set, const std::string& name, const CatLook& look) {
    Svg svg = Canvas();
    body::Shadow(svg, kCentre, kSize);
    const std::string line = colour::Darker(look.fur, 0.5);
    // The side mirrors each point about x = 64, the middle of the face. Both ears are painted
    // before the head so that it covers their lower ends.
    for (const double side : {-1.0, 1.0}) {
        const Polygon ear =
            Rounded({{64 + side * 18, 36}, {64 + side * 46, 10}, {64 + side * 50, 52}}, 6);
        svg.Shape(ear, Paint::Outlined(look.fur, line, 4));
        svg.Shape(Scaled(ear, Centre(ear), 0.5), Paint::Fill("#FFB3C1"));
    }
    const Polygon head = Ellipse({64, 68}, 52, 44);
    svg.Shape(head, Paint::Outlined(body::Shading(svg, look.fur, {64, 68}, 104), line, 4));
    for (const double x : {-14.0, 0.0, 14.0}) {
        svg.Path("M" + Svg::Num(64 + x) + " 27Q" + Svg::Num(64 + x * 1.1) + " 36 " +
                     Svg::Num(64 + x * 0.8) + " 42",
                 Paint::Line(look.marks, 4.5));
    }
    svg.Ellipse({64, 88}, 22, 15, Paint::Fill(look.muzzle));
    for (const double side : {-1.0, 1.0}) {
        svg.Ellipse({64 + side * 20, 66}, 8, 10, Paint::Fill(colour::kInk));
        // The shift of -2.5 is not multiplied by side, so the glint sits on the same side of both
        // eyes, as from one light.
        svg.Circle({64 + side * 20 - 2.5, 62}, 3, Paint::Fill(colour::kWhite));
        svg.Line({64 + side * 26, 86}, {64 + side * 54, 80}, Paint::Line(line, 2, 0.8));
        svg.Line({64 + side * 26, 92}, {64 + side * 52, 94}, Paint::Line(line, 2, 0.8));
    }
    svg.Shape(Rounded({{58, 80}, {70, 80}, {64, 87}}, 2), Paint::Fill("#E86A7E"));
    svg.Path("M56 92Q60 97 64 92Q68 97 72 92", Paint::Line(line, 2.5));
    set.Picture(kSymbols + name, svg);
}

// The cake spans 2 x 2 cells; each quarter shows its part of one drawing.
Svg CakeDrawing(int layers, double viewX, double viewY) {
    Svg svg(kCanvas, kCanvas, viewX, viewY);
    const Point centre{128, 130};
    svg.Ellipse({128, 246}, 100, 8, Paint::Fill("#000000", 0.16));
    svg.Circle(centre, 112,
               Paint::Outlined(body::Shading(svg, "#E9B36A", centre, 230), "#8C5A24", 5));
    svg.Circle(centre, 96, Paint::Fill("#F6D59A"));
    for (int k = 0; k < 12; ++k)
        svg.Circle(OnCircle(centre, 76, 30.0 * k + 8), 3, Paint::Fill("#C98B42", 0.7));
    // Layers add up: each step paints over the one before, so two layers is the sponge with cream,
    // and three adds icing and cherries.
    if (layers >= 2) {
        Polygon cream;
        for (int k = 0; k < 96; ++k) {
            // The cosine repeats every 8 points and a point covers 3.75 degrees, so the 96 points
            // make 12 scallops of 30 degrees, with the radius swinging between 92 and 108.
            const double r = 100 + 8 * std::cos(k * std::numbers::pi / 4);
            cream.push_back(OnCircle(centre, r, 3.75 * k));
        }
        svg.Shape(cream, Paint::Outlined("#FFF6EC", "#E4C9A8", 3));
        svg.Circle(centre, 70, Paint::Line("#F2DCC2", 4));
    }
    if (layers >= 3) {
        // At radius 84 the icing hides the ring at 70 but leaves the scalloped cream showing round
        // it.
        svg.Circle(centre, 84,
                   Paint::Outlined(body::Shading(svg, "#FF8FB8", centre, 170), "#C2507A", 4));
        for (int k = 0; k < 16; ++k)
            svg.Ellipse(OnCircle(centre, 56, 22.5 * k), 3, 6,
                        Paint::Fill(kPieceHues[static_cast<std::size_t>(k % 6)].fill));
        // On the diagonals each quarter holds one whole cherry. They sit about 52 units from the
        // centre both ways with a radius of 13, well clear of the seams.
        for (const double a : {-135.0, -45.0, 45.0, 135.0}) {
            const Point cherry = OnCircle(centre, 74, a);
            svg.Circle(cherry, 13, Paint::Outlined("#E0283C", "#8E1020", 3));
            svg.Circle({cherry.x - 4, cherry.y - 4}, 3.5, Paint::Fill(colour::kWhite, 0.7));
        }
        svg.Circle(centre, 18, Paint::Outlined("#FFFFFF", "#C2507A", 3));
    }
    return svg;
}

void Cakes(ArtSet& set) {
    struct Quarter {
        const char* name;
        double x;
        double y;
    };
    // Offsets of each quarter's window in the drawing. The name is completed by the layer count,
    // as in cake_left_top1.
    static constexpr Quarter kQuarters[] = {{"cake_left_top", 0, 0},
                                            {"cake_right_top", 128, 0},
                                            {"cake_left_bottom", 0, 128},
                                            {"cake_right_bottom", 128, 128}};
    for (const Quarter& quarter : kQuarters) {
        for (int layers = 1; layers <= 3; ++layers) {
            set.Picture(kSymbols + quarter.name + std::to_string(layers),
                        CakeDrawing(layers, quarter.x, quarter.y));
        }
    }
}

// The factory: a basket whose colour shows on its badge; each stage shows one
// more piece inside, so the last hit before it produces has it brimming.
void Baskets(ArtSet& set) {
    Svg back = Canvas();
    body::Shadow(back, kCentre, kSize);
    // The same curve is stroked twice, wide and dark, then narrow and light, which gives the
    // handle an outline.
    back.Path("M26 60Q26 10 64 10Q102 10 102 60", Paint::Line("#7A4A1E", 9));
    back.Path("M26 60Q26 10 64 10Q102 10 102 60", Paint::Line("#C98A48", 4));
    back.Ellipse({64, 62}, 50, 16, Paint::Outlined("#5C3512", "#3E230A", 3));
    set.Picture("Sprites/basket_frame", back);
    for (int b = 0; b < 6; ++b) {
        const Hue& hue = kPieceHues[static_cast<std::size_t>(b)];
        for (int stage = 1; stage <= 3; ++stage) {
            Svg svg = Canvas();
            // One piece, then two, then three heaped: the basket fills towards its production.
            static const std::vector<Point> kHeaps[] = {
                {{42, 50}, {86, 50}, {64, 36}}, {{46, 48}, {82, 48}}, {{64, 46}}};
            // The file number runs against the filling: stage - 1 picks the heap, so stage 1 holds
            // three pieces and stage 3 only one. Reordering the heaps would reverse what the
            // player sees.
            for (const Point at : kHeaps[stage - 1]) body::Draw(svg, hue.emblem, hue.fill, at, 40);
            // Painted after the pieces, the front hides their lower parts, so they seem to sit
            // inside.
            const Polygon front = Rounded({{14, 62}, {114, 62}, {100, 116}, {28, 116}}, 10);
            svg.Shape(front,
                      Paint::Outlined(body::Shading(svg, "#C98A48", {64, 80}, 110), "#6E4418", 4));
            for (int k = 0; k < 4; ++k) {
                const double y = 72 + k * 11;
                // Each slat is 2 shorter at both ends than the one above, following the basket's
                // narrowing sides.
                svg.Line({22 + k * 2.0, y}, {106 - k * 2.0, y}, Paint::Line("#8E5A28", 2.5, 0.8));
            }
            svg.Rect(12, 56, 104, 12, 6, Paint::Outlined("#D9A060", "#6E4418", 3));
            body::Badge(svg, hue, {64, 92}, 24);
            set.Picture("Sprites/basket" + std::to_string(b) + "_" + std::to_string(stage), svg);
        }
    }
}

}  // namespace

void AddAll(ArtSet& set) {
    // The colour and crack formulas of these kinds are built for 1 to 5; a longer range needs them
    // changed too, since a sixth layer would give a fraction below 0.
    for (int layers = 1; layers <= 5; ++layers) {
        Stone(set, layers);
        MovableStone(set, layers);
        Coconut(set, layers);
    }
    StoneInOil(set);
    for (int layers = 1; layers <= 6; ++layers)
        set.Picture(kSymbols + "chocolate" + std::to_string(layers), Chocolate(layers));
    // The one-layer chocolate is also read from this folder, as its path is written.
    set.Picture("Textures/sumbol/chocolate1", Chocolate(1));
    // Nine is the limit of the bolt ring, which is full at that count.
    for (int layers = 1; layers <= 9; ++layers) HardStone(set, layers);
    FireflyBox(set);
    Cakes(set);
    Baskets(set);
    Monster(set);
    Cat(set, "f12", {"#F5A54A", "#C96A1C", "#FFF1DE"});
    Cat(set, "f13", {"#8E9BB5", "#5A6680", "#FFFFFF"});
}

}  // namespace crumble::art::blockerart
