#include "tools/levelcheck/LevelDump.h"

#include <array>

#include "level/LevelNames.h"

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
    Json list = Json::array();
    for (const T& value : values) list.push_back(map(value));
    return list;
}

Json Kinds(const std::vector<ItemType>& kinds) {
    return List(kinds, [](ItemType kind) { return std::string(ItemTypes::Name(kind)); });
}

Json Record(const ItemData& record) {
    Json out;
    out["type"] = ItemTypes::Name(record.type);
    out["color"] = record.color;
    out["layerNumber"] = record.layerNumber;
    out["cakePart"] = record.cakePart;
    out["cakeIndex"] = record.cakeIndex;
    out["isOriginalRandom"] = record.isOriginalRandom;
    out["movableOil"] = record.movableOil ? Json(record.movableOil->layerNumber) : Json(nullptr);
    return out;
}

}  // namespace

Json LevelDump::ToJson(const LevelLoader& model) {
    Json out;
    Rules(model, out);
    Layers(model, out);
    CellLists(model, out);
    Targets(model, out);
    Tutorial(model, out);
    Json names = Json::object();
    for (const auto& [key, name] : model.names) names[key] = name;
    out["names"] = names;
    return out;
}

void LevelDump::Rules(const LevelLoader& model, Json& out) {
    out["useTestScreen"] = model.useTestScreen;
    out["level"] = model.level;
    out["moves"] = model.moves;
    out["timeMode"] = model.timeMode;
    out["timeTotal"] = model.timeTotal;
    out["row"] = model.row;
    out["column"] = model.column;
    out["ColorCount"] = model.ColorCount;
    out["magicChargePoint"] = model.magicChargePoint;
    out["fxBurstCount"] = model.fxBurstCount;
    out["loading"] = model.loading;
}

void LevelDump::Layers(const LevelLoader& model, Json& out) {
    out["mapValue"] = model.mapValue;
    out["tileLayerData"] =
        List(model.tileLayerData, [](TileType t) { return LevelNames::Name(t); });
    out["spawnerTileData"] = model.spawnerTileData;
    out["itemLayerData"] = Kinds(model.itemLayerData);
    out["itemDetailedInfomation"] = List(model.itemDetailedInfomation, &Record);
    out["hideConfigItemLayerData"] = Kinds(model.hideConfigItemLayerData);
    out["jellyLayerData"] =
        List(model.jellyLayerData, [](JellyType j) { return LevelNames::Name(j); });
    out["lockLayerData"] =
        List(model.lockLayerData, [](LockType l) { return LevelNames::Name(l); });
    out["oilLayerData"] = List(model.oilLayerData, [](OilType o) { return LevelNames::Name(o); });
    out["footclothValue"] = model.footclothValue;
    out["bearLayerData"] = List(model.bearLayerData, [](const TargetBearData& bear) {
        Json entry;
        entry["type"] = bear.type;
        entry["order"] = bear.order;
        entry["cleared"] = bear.cleared;
        return entry;
    });
    out["timebombValue"] = model.timebombValue;
    out["timebommValueMatrix"] = model.timebommValueMatrix;
    out["roadFlags"] = model.roadFlags();
    out["bearTypes"] = model.bearTypes();
}

void LevelDump::CellLists(const LevelLoader& model, Json& out) {
    Json portals = Json::array();
    for (const auto& [entrance, exit] : model.fromToDict)
        portals.push_back(Json::array({Cell(entrance), Cell(exit)}));
    out["fromToDict"] = portals;
    Json several = Json::array();
    for (const auto& [entrance, exits] : model.dictMultipleFromTo) {
        several.push_back(
            Json::array({Cell(entrance), List(exits, [](GridPoint p) { return Cell(p); })}));
    }
    out["dictMultipleFromTo"] = several;
    out["fromOneToMulti"] = model.fromOneToMulti;
    out["roadData"] = List(model.roadData, [](const std::vector<Vector2>& road) {
        return List(road, [](Vector2 c) { return Cell(c); });
    });
    out["barData"] = List(model.barData, [](const std::array<Vector2, 2>& bar) {
        return Json::array({Cell(bar[0]), Cell(bar[1])});
    });
    out["mapExitData"] = List(model.mapExitData, [](Vector2 c) { return Cell(c); });
}

void LevelDump::Targets(const LevelLoader& model, Json& out) {
    out["gameTargetData"] =
        List(model.gameTargetData, [](const std::unique_ptr<GameTarget>& target) {
            Json entry;
            entry["type"] = LevelNames::Name(target->type);
            entry["itemType"] = ItemTypes::Name(target->itemType);
            entry["color"] = target->color;
            entry["amount"] = target->amount;
            entry["spritePath"] = target->spritePath;
            return entry;
        });
    out["AutoOilTarget"] = model.AutoOilTarget;
    Json ratios = Json::object();
    for (const auto& [name, value] : model.ratioDict) ratios[name] = value;
    out["ratioDict"] = ratios;
    out["magicSelectList"] = model.magicSelectList;
}

void LevelDump::Tutorial(const LevelLoader& model, Json& out) {
    out["hasHelp"] = model.hasHelp;
    out["helpImage"] = model.helpImage ? Json(*model.helpImage) : Json(nullptr);
    out["helpMagic"] = model.helpMagic;
    out["helpScreen"] = model.helpScreen;
    out["helpPointsList"] = List(model.helpPointsList, [](Vector2 c) { return Cell(c); });
    out["helpMagicPoint"] = Cell(model.helpMagicPoint);
}

}  // namespace crumble
