#pragma once

#include <string>
#include <vector>

#include "tools/artgen/Shapes.h"

namespace crumble::art {

// How one element is painted. Colours are "#RRGGBB" or a gradient's "url(#id)".
struct Paint {
    std::string fill = "none";
    double fillOpacity = 1;
    std::string stroke;
    double strokeWidth = 0;
    double strokeOpacity = 1;
    bool roundCaps = false;

    static Paint Fill(std::string colour, double opacity = 1);
    static Paint Line(std::string colour, double width, double opacity = 1);
    // Filled and outlined.
    static Paint Outlined(std::string fill, std::string stroke, double width);
};

// One colour stop of a gradient: offset 0..1 along it.
struct Stop {
    double offset;
    std::string colour;
    double opacity = 1;
};

// A small SVG writer for the game's flat vector art. Every number is written
// with at most two decimals and gradients in user space, so the files are the
// same on every machine and the game's rasteriser reads every gradient (it
// ignores gradients whose coordinates are plain fractions of the shape).
class Svg {
public:
    Svg(int width, int height);
    // Shows only the part of the drawing's coordinates inside the box.
    Svg(int width, int height, double viewX, double viewY);

    // Returns "url(#id)" for use as a fill.
    std::string RadialGradient(Point centre, double radius, const std::vector<Stop>& stops);
    std::string LinearGradient(Point from, Point to, const std::vector<Stop>& stops);

    void Shape(const Polygon& polygon, const Paint& paint);
    void Shapes(const std::vector<Polygon>& polygons, const Paint& paint);
    void Circle(Point centre, double radius, const Paint& paint);
    void Ellipse(Point centre, double rx, double ry, const Paint& paint);
    void Rect(double x, double y, double width, double height, double corner, const Paint& paint);
    void Line(Point from, Point to, const Paint& paint);
    // An open line through the points.
    void Polyline(const Polygon& points, const Paint& paint);
    // Path data as written ("M 0 0 L ..."), for curves the polygons cannot say well.
    void Path(const std::string& data, const Paint& paint);

    std::string Text() const;

    // At most `decimals` decimals, trailing zeros dropped.
    static std::string Num(double value, int decimals = 2);

private:
    void Element(const std::string& head, const Paint& paint);

    int width_;
    int height_;
    double viewX_ = 0;
    double viewY_ = 0;
    std::vector<std::string> defs_;
    std::vector<std::string> body_;
};

}  // namespace crumble::art
