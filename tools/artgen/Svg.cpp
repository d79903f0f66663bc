/*
 * Builds an SVG document as strings in memory and joins them on request. Gradient calls append to
 * one list and hand back a url(#id) text, which the caller puts into a Paint as its fill or
 * stroke. The drawing calls format their geometry and pass it with the Paint to Element, which
 * appends one finished tag to a second list. Text writes the gradients first and then the tags in
 * call order, so later shapes cover earlier ones.
 */
#include "tools/artgen/Svg.h"

#include <cmath>
#include <cstdio>

namespace crumble::art {

Paint Paint::Fill(std::string colour, double opacity) {
    Paint paint;
    paint.fill = std::move(colour);
    paint.fillOpacity = opacity;
    return paint;
}

// The fill keeps its default "none", so an open path painted this way shows just its stroke.
Paint Paint::Line(std::string colour, double width, double opacity) {
    Paint paint;
    paint.stroke = std::move(colour);
    paint.strokeWidth = width;
    paint.strokeOpacity = opacity;
    paint.roundCaps = true;
    return paint;
}

Paint Paint::Outlined(std::string fill, std::string stroke, double width) {
    Paint paint = Fill(std::move(fill));
    paint.stroke = std::move(stroke);
    paint.strokeWidth = width;
    return paint;
}

Svg::Svg(int width, int height) : width_(width), height_(height) {}

Svg::Svg(int width, int height, double viewX, double viewY)
    : width_(width), height_(height), viewX_(viewX), viewY_(viewY) {}

std::string Svg::Num(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // Rounding comes before the zero test so that tiny negatives are caught too: -0.001 rounds to
    // -0, which equals 0 and is replaced by plain 0.0. Without this the text would keep a minus
    // sign.
    const double rounded = std::round(value * scale) / scale;
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, rounded == 0 ? 0.0 : rounded);
    std::string number = text;
    while (number.back() == '0') number.pop_back();
    // The zero stripping stops at the point, which protects the zeros of the whole part: "100.00"
    // becomes "100." and then "100", while "12.50" becomes "12.5".
    if (number.back() == '.') number.pop_back();
    return number;
}

namespace {

std::string StopsText(const std::vector<Stop>& stops) {
    std::string text;
    for (const Stop& stop : stops) {
        text += "<stop offset=\"" + Svg::Num(stop.offset) + "\" stop-color=\"" + stop.colour + "\"";
        // SVG takes a missing stop-opacity as 1, so opaque stops leave it out.
        if (stop.opacity < 1) text += " stop-opacity=\"" + Svg::Num(stop.opacity) + "\"";
        text += "/>";
    }
    return text;
}

// A closed triangle (0,0), (10,0), (10,5) gives "M0 0L10 0L10 5Z". Because each polygon starts
// with its own M, several results can be joined into one path.
std::string PathData(const Polygon& polygon, bool closed) {
    std::string data;
    for (std::size_t k = 0; k < polygon.size(); ++k) {
        data += (k == 0 ? "M" : "L") + Svg::Num(polygon[k].x) + " " + Svg::Num(polygon[k].y);
    }
    if (closed && !polygon.empty()) data += "Z";
    return data;
}

}  // namespace

std::string Svg::RadialGradient(Point centre, double radius, const std::vector<Stop>& stops) {
    // Both gradient kinds number themselves by the length of the shared list, so ids run g0, g1,
    // g2 without clashing inside one drawing. A definition must therefore stay in the list once
    // added.
    const std::string id = "g" + std::to_string(defs_.size());
    defs_.push_back("<radialGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" cx=\"" +
                    Num(centre.x) + "\" cy=\"" + Num(centre.y) + "\" r=\"" + Num(radius) + "\">" +
                    StopsText(stops) + "</radialGradient>");
    return "url(#" + id + ")";
}

std::string Svg::LinearGradient(Point from, Point to, const std::vector<Stop>& stops) {
    const std::string id = "g" + std::to_string(defs_.size());
    defs_.push_back("<linearGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" x1=\"" +
                    Num(from.x) + "\" y1=\"" + Num(from.y) + "\" x2=\"" + Num(to.x) + "\" y2=\"" +
                    Num(to.y) + "\">" + StopsText(stops) + "</linearGradient>");
    return "url(#" + id + ")";
}

void Svg::Element(const std::string& head, const Paint& paint) {
    // The fill is written even when it is "none", because SVG paints a shape without a fill
    // attribute black.
    std::string text = "<" + head + " fill=\"" + paint.fill + "\"";
    if (paint.fill != "none" && paint.fillOpacity < 1)
        text += " fill-opacity=\"" + Num(paint.fillOpacity) + "\"";
    // A stroke needs both a colour and a positive width; with either missing, its caps and opacity
    // are left out as well.
    if (!paint.stroke.empty() && paint.strokeWidth > 0) {
        text += " stroke=\"" + paint.stroke + "\" stroke-width=\"" + Num(paint.strokeWidth) +
                "\" stroke-linejoin=\"round\"";
        if (paint.roundCaps) text += " stroke-linecap=\"round\"";
        if (paint.strokeOpacity < 1) text += " stroke-opacity=\"" + Num(paint.strokeOpacity) + "\"";
    }
    body_.push_back(text + "/>");
}

void Svg::Shape(const Polygon& polygon, const Paint& paint) {
    if (polygon.size() < 3) return;
    Element("path d=\"" + PathData(polygon, true) + "\"", paint);
}

void Svg::Shapes(const std::vector<Polygon>& polygons, const Paint& paint) {
    std::string data;
    for (const Polygon& polygon : polygons) {
        // The polygons become subpaths of one element, so a translucent fill does not darken where
        // they overlap. Under SVG's default nonzero rule, an inner polygon wound the opposite way
        // cuts a hole.
        if (polygon.size() >= 3) data += PathData(polygon, true);
    }
    if (!data.empty()) Element("path d=\"" + data + "\"", paint);
}

void Svg::Circle(Point centre, double radius, const Paint& paint) {
    Element("circle cx=\"" + Num(centre.x) + "\" cy=\"" + Num(centre.y) + "\" r=\"" + Num(radius) +
                "\"",
            paint);
}

void Svg::Ellipse(Point centre, double rx, double ry, const Paint& paint) {
    Element("ellipse cx=\"" + Num(centre.x) + "\" cy=\"" + Num(centre.y) + "\" rx=\"" + Num(rx) +
                "\" ry=\"" + Num(ry) + "\"",
            paint);
}

void Svg::Rect(double x, double y, double width, double height, double corner, const Paint& paint) {
    std::string head = "rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(width) +
                       "\" height=\"" + Num(height) + "\"";
    // SVG uses rx for ry when ry is absent, so one value rounds the corners evenly.
    if (corner > 0) head += " rx=\"" + Num(corner) + "\"";
    Element(head, paint);
}

void Svg::Line(Point from, Point to, const Paint& paint) {
    Polyline({from, to}, paint);
}

void Svg::Polyline(const Polygon& points, const Paint& paint) {
    if (points.size() < 2) return;
    Element("path d=\"" + PathData(points, false) + "\"", paint);
}

// The numbers inside data do not pass through Num, so their rounding is up to the caller.
void Svg::Path(const std::string& data, const Paint& paint) {
    Element("path d=\"" + data + "\"", paint);
}

std::string Svg::Text() const {
    const std::string w = std::to_string(width_);
    const std::string h = std::to_string(height_);
    // The view box has the same size as the picture, so one drawing unit is one pixel and the view
    // origin just shifts the drawing.
    std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" +
                       h + "\" viewBox=\"" + Num(viewX_) + " " + Num(viewY_) + " " + w + " " + h +
                       "\">\n";
    if (!defs_.empty()) {
        text += "<defs>\n";
        for (const std::string& def : defs_) text += def + "\n";
        text += "</defs>\n";
    }
    for (const std::string& element : body_) text += element + "\n";
    return text + "</svg>\n";
}

}  // namespace crumble::art
