// Template fields of the layout groups and the content-size fitter.

#include "platform/assets/ComponentRegistry.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/UIKindReaders.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace crumble::ui_kinds {
namespace {

// "padding" (all four sides) or "paddingLeft", "paddingRight", "paddingTop",
// "paddingBottom"; "childAlignment"; "enabled".
void ReadLayoutGroup(LayoutGroup& group, TemplateFields& fields) {
    // Edits a copy, with the general field first so that single sides can override it. With
    // "padding" 10 and "paddingTop" 24, all four sides become 10 and then the top becomes 24; in
    // the opposite order the 24 would be lost.
    LayoutGroup::Padding padding = group.padding();
    float value = 0;
    if (fields.Read("padding", value)) padding = {value, value, value, value};
    fields.Read("paddingLeft", padding.left);
    fields.Read("paddingRight", padding.right);
    fields.Read("paddingTop", padding.top);
    fields.Read("paddingBottom", padding.bottom);
    // Called even when no padding field was given; the copy then still holds the group's own
    // padding, provided Read leaves its target alone for an absent key.
    group.SetPadding(padding);
    TextAnchor anchor{};
    if (ReadEnum(fields, "childAlignment", AnchorNames(), anchor)) group.SetChildAlignment(anchor);
    fields.ReadEnabled(group);
}

// The group's fields, "spacing", "childControlWidth", "childControlHeight",
// "childForceExpandWidth", "childForceExpandHeight".
void ReadStackGroup(HorizontalOrVerticalLayoutGroup& group, TemplateFields& fields) {
    // Takes in the padding, alignment and "enabled" before the stack's own fields, so ReadEnabled
    // has already run when the spacing and the child flags are set.
    ReadLayoutGroup(group, fields);
    float spacing = 0;
    if (fields.Read("spacing", spacing)) group.SetSpacing(spacing);
    bool flag = false;
    if (fields.Read("childControlWidth", flag)) group.SetChildControlWidth(flag);
    if (fields.Read("childControlHeight", flag)) group.SetChildControlHeight(flag);
    if (fields.Read("childForceExpandWidth", flag)) group.SetChildForceExpandWidth(flag);
    if (fields.Read("childForceExpandHeight", flag)) group.SetChildForceExpandHeight(flag);
}

// The group's fields, "cellSize", "spacing" ([x, y]), "startCorner"
// (UpperLeft, UpperRight, LowerLeft, LowerRight), "startAxis" (Horizontal,
// Vertical), "constraint" (Flexible, FixedColumnCount, FixedRowCount),
// "constraintCount".
void ReadGrid(GridLayoutGroup& grid, TemplateFields& fields) {
    using Grid = GridLayoutGroup;
    // The grid has its own corner type with four values, so the nine anchor names do not serve
    // here: "MiddleCenter" as "startCorner" is reported as an error that lists these four, and the
    // corner stays as it was.
    static constexpr std::pair<std::string_view, Grid::Corner> kCorners[] = {
        {"UpperLeft", Grid::Corner::UpperLeft},
        {"UpperRight", Grid::Corner::UpperRight},
        {"LowerLeft", Grid::Corner::LowerLeft},
        {"LowerRight", Grid::Corner::LowerRight}};
    static constexpr std::pair<std::string_view, Grid::StartAxis> kAxes[] = {
        {"Horizontal", Grid::StartAxis::Horizontal}, {"Vertical", Grid::StartAxis::Vertical}};
    static constexpr std::pair<std::string_view, Grid::Constraint> kConstraints[] = {
        {"Flexible", Grid::Constraint::Flexible},
        {"FixedColumnCount", Grid::Constraint::FixedColumnCount},
        {"FixedRowCount", Grid::Constraint::FixedRowCount}};
    ReadLayoutGroup(grid, fields);
    // Holds the cell size and then the spacing. "spacing" is a pair here, while the stack groups
    // read a single number under the same key.
    Vector2 size;
    if (fields.Read("cellSize", size)) grid.SetCellSize(size);
    if (fields.Read("spacing", size)) grid.SetSpacing(size);
    Grid::Corner corner{};
    if (ReadEnum(fields, "startCorner", kCorners, corner)) grid.SetStartCorner(corner);
    Grid::StartAxis axis{};
    if (ReadEnum(fields, "startAxis", kAxes, axis)) grid.SetStartAxis(axis);
    Grid::Constraint constraint{};
    if (ReadEnum(fields, "constraint", kConstraints, constraint)) grid.SetConstraint(constraint);
    // Read whatever the constraint is, so a count given with "Flexible" is still handed to the
    // grid.
    int count = 0;
    if (fields.Read("constraintCount", count)) grid.SetConstraintCount(count);
}

// "horizontalFit", "verticalFit" (Unconstrained, MinSize, PreferredSize), "enabled".
void ReadFitter(ContentSizeFitter& fitter, TemplateFields& fields) {
    using Fit = ContentSizeFitter::FitMode;
    static constexpr std::pair<std::string_view, Fit> kModes[] = {
        {"Unconstrained", Fit::Unconstrained},
        {"MinSize", Fit::MinSize},
        {"PreferredSize", Fit::PreferredSize}};
    // Shared by both directions, which is sound because ReadEnum returns false for a missing or
    // unknown name. With "horizontalFit" MinSize and no "verticalFit", this still holds MinSize at
    // the second check, yet the vertical fit is not set.
    Fit mode{};
    if (ReadEnum(fields, "horizontalFit", kModes, mode)) fitter.SetHorizontalFit(mode);
    if (ReadEnum(fields, "verticalFit", kModes, mode)) fitter.SetVerticalFit(mode);
    fields.ReadEnabled(fitter);
}

}  // namespace

// The horizontal and vertical groups share ReadStackGroup, which takes their common base, so a
// lambda with the concrete type passes each one on. The grid and the fitter have readers of their
// exact type and are registered directly.
void RegisterLayoutKinds() {
    ComponentRegistry::Register<HorizontalLayoutGroup>(
        "HorizontalLayoutGroup",
        [](HorizontalLayoutGroup& g, TemplateFields& f) { ReadStackGroup(g, f); });
    ComponentRegistry::Register<VerticalLayoutGroup>(
        "VerticalLayoutGroup",
        [](VerticalLayoutGroup& g, TemplateFields& f) { ReadStackGroup(g, f); });
    ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup", &ReadGrid);
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter", &ReadFitter);
}

}  // namespace crumble::ui_kinds
