/*
 * Writes the fields of a loaded level model into one JSON object without changing the model.
 * ToJson passes that object through Board, Layers, CellLists, Rules and Tutorial, each adding its
 * own keys, and the small helpers above turn cells, records and targets into JSON values. Kinds
 * and types are written by name, so a dump can be read without the enums. As the sections share
 * one object, a key used twice would overwrite the earlier value.
 */
#include "tools/levelcheck/LevelDump.h"

#include <array>

#include "level/LevelNames.h"
#include "platform/core/GameObject.h"

namespace crumble {
namespace {

using Json = LevelDump::Json;

Json Cell(Vector2 cell) {
    return Json::array({cell.x, cell.y});
}
Json Cell(GridPoint cell) {
    return Json::array({cell.x, cell.y});
}

template <class T, class Map>
Json List(const std::vector<T>& values, Map map) {
    // Starts as an explicit array so that an empty vector is written as []; a default Json would
    // be null.
    Json list = Json::array();
    for (const T& value : values) list.push_back(map(value));
    return list;
}

Json Kinds(const std::vector<ItemType>& kinds) {
    return List(kinds, [](ItemType kind) { return std::string(ItemTypes::Name(kind)); });
}

Json Record(const ItemData& record) {
    // A default Json is null and turns into an object when the first key is assigned.
    Json out;
    out["type"] = ItemTypes::Name(record.type);
    out["color"] = record.color;
    out["layerNumber"] = record.layerNumber;
    out["cakePart"] = record.cakePart;
    out["cakeIndex"] = record.cakeIndex;
    out["isOriginalRandom"] = record.isOriginalRandom;
    // null means the record has no movable oil; otherwise only its layer number is written, so a
    // layer of 0 stays distinct from none.
    out["movableOil"] = record.movableOil ? Json(record.movableOil->layerNumber) : Json(nullptr);
    return out;
}

Json Bear(const TargetBearData& bear) {
    Json entry;
    entry["type"] = bear.type;
    // An unbuilt board has neither: both none. A built one has cells and a view.
    entry["nodes"] = bear.nodes ? Json(bear.nodes->size()) : Json(nullptr);
    entry["order"] = bear.order;
    entry["cleared"] = bear.cleared;
    entry["bearGameObject"] =
        bear.bearGameObject ? Json(bear.bearGameObject->name()) : Json(nullptr);
    return entry;
}

Json Target(const std::unique_ptr<GameTarget>& target) {
    Json entry;
    // The pointer is followed without a test, so each entry of gameTargetData must hold a target.
    entry["type"] = LevelNames::Name(target->type);
    entry["itemType"] = ItemTypes::Name(target->itemType);
    entry["color"] = target->color;
    entry["amount"] = target->amount;
    entry["spritePath"] = target->spritePath;
    return entry;
}

}  // namespace

Json LevelDump::ToJson(const LevelLoader& model) {
    Json out;
    out["useTestScreen"] = model.useTestScreen;
    Board(model, out);
    Layers(model, out);
    CellLists(model, out);
    Rules(model, out);
    Tutorial(model, out);
    // What the model keeps to itself, last.
    out["roadFlags"] = model.roadFlags();
    out["bearTypes"] = model.bearTypes();
    return out;
}

void LevelDump::Board(const LevelLoader& model, Json& out) {
    out["level"] = model.level;
    out["moves"] = model.moves;
    out["timeMode"] = model.timeMode;
    out["timeTotal"] = model.timeTotal;
    out["row"] = model.row;
    out["column"] = model.column;
    out["ColorCount"] = model.ColorCount;
    // Made an object up front so that a model without names gives {} and not null.
    Json names = Json::object();
    for (const auto& [key, name] : model.names) names[key] = name;
    out["names"] = names;
}

void LevelDump::Layers(const LevelLoader& model, Json& out) {
    out["tileLayerData"] =
        List(model.tileLayerData, [](TileType t) { return LevelNames::Name(t); });
    // Vectors of plain values convert to JSON arrays by themselves; those of enums or structs need
    // List and a mapping.
    out["spawnerTileData"] = model.spawnerTileData;
    out["itemLayerData"] = Kinds(model.itemLayerData);
    out["hideConfigItemLayerData"] = Kinds(model.hideConfigItemLayerData);
    // Record is not overloaded, so its address can be passed as the mapping directly; Cell has two
    // overloads and needs a lambda to pick one.
    out["itemDetailedInfomation"] = List(model.itemDetailedInfomation, &Record);
    out["jellyLayerData"] =
        List(model.jellyLayerData, [](JellyType j) { return LevelNames::Name(j); });
    out["bearLayerData"] = List(model.bearLayerData, &Bear);
    out["lockLayerData"] =
        List(model.lockLayerData, [](LockType l) { return LevelNames::Name(l); });
    out["oilLayerData"] = List(model.oilLayerData, [](OilType o) { return LevelNames::Name(o); });
    out["movableOilLayerData"] = model.movableOilLayerData;
    out["footclothValue"] = model.footclothValue;
    out["gameTargetData"] = List(model.gameTargetData, &Target);
}

void LevelDump::CellLists(const LevelLoader& model, Json& out) {
    Json portals = Json::array();
    // JSON object keys must be strings and an entrance is a cell, so each portal becomes a pair:
    // entrance (0, 2) with exit (5, 2) gives [[0,2],[5,2]].
    for (const auto& [entrance, exit] : model.fromToDict)
        portals.push_back(Json::array({Cell(entrance), Cell(exit)}));
    out["fromToDict"] = portals;
    Json several = Json::array();
    // Here the second half of the pair is itself a list: exits (5, 2) and (6, 2) for entrance (0,
    // 2) give [[0,2],[[5,2],[6,2]]].
    for (const auto& [entrance, exits] : model.dictMultipleFromTo) {
        several.push_back(
            Json::array({Cell(entrance), List(exits, [](GridPoint p) { return Cell(p); })}));
    }
    out["dictMultipleFromTo"] = several;
    Json ratios = Json::object();
    for (const auto& [name, value] : model.ratioDict) ratios[name] = value;
    out["ratioDict"] = ratios;
    // Two levels of List: the outer one goes over the roads, the inner one over the cells of a
    // road, so an empty road is still written, as [].
    out["roadData"] = List(model.roadData, [](const std::vector<Vector2>& road) {
        return List(road, [](Vector2 c) { return Cell(c); });
    });
    // A bar is a fixed pair of cells, written as [[x,y],[x,y]] with the two in stored order.
    out["barData"] = List(model.barData, [](const std::array<Vector2, 2>& bar) {
        return Json::array({Cell(bar[0]), Cell(bar[1])});
    });
    out["mapExitData"] = List(model.mapExitData, [](Vector2 c) { return Cell(c); });
    out["timebombValue"] = model.timebombValue;
    out["timebommValueMatrix"] = model.timebommValueMatrix;
    out["mapValue"] = model.mapValue;
}

void LevelDump::Rules(const LevelLoader& model, Json& out) {
    out["magicChargePoint"] = model.magicChargePoint;
    out["magicChargeTool"] = model.magicChargeTool;
    out["magicChargeColor"] = model.magicChargeColor;
    out["fxBurstCount"] = model.fxBurstCount;
    out["loading"] = model.loading;
    out["AutoOilTarget"] = model.AutoOilTarget;
}

void LevelDump::Tutorial(const LevelLoader& model, Json& out) {
    out["hasHelp"] = model.hasHelp;
    out["fromOneToMulti"] = model.fromOneToMulti;
    out["helpMagic"] = model.helpMagic;
    // null stands for no image at all, which keeps it apart from an image whose text is empty.
    out["helpImage"] = model.helpImage ? Json(*model.helpImage) : Json(nullptr);
    out["helpScreen"] = model.helpScreen;
    out["helpPointsList"] = List(model.helpPointsList, [](Vector2 c) { return Cell(c); });
    // Written whether or not hasHelp is set, like the other tutorial fields, so a reader of the
    // dump has to look at hasHelp as well.
    out["helpMagicPoint"] = Cell(model.helpMagicPoint);
    out["magicSelectList"] = model.magicSelectList;
    out["magicGameingList"] = model.magicGameingList;
}

}  // namespace crumble
