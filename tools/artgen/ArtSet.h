#pragma once

#include <string>
#include <vector>

namespace crumble::art {

class Svg;

// One generated file: its path under the resource folder and its text.
struct ArtFile {
    std::string path;
    std::string text;
};

// The files the generator writes, in the order they were made.
class ArtSet {
public:
    // "<path>.svg", for the resource path the game loads.
    void Picture(const std::string& path, const Svg& svg);
    // The picture's pivot as fractions from its bottom-left: the point the
    // object's position names.
    void Pivot(const std::string& path, double x, double y);
    void Data(const std::string& file, std::string text);

    const std::vector<ArtFile>& files() const { return files_; }

private:
    std::vector<ArtFile> files_;
};

}  // namespace crumble::art
