/*
 * Manages the single level model and fills it from the level's texts. A load sets the level
 * number, empties the per-level data and runs the readers in a fixed order over one parsed
 * document. The readers share no results except through the model and the jelly grid handed from
 * one step to another, so each depends on what earlier ones left there. A LevelLoadError ends
 * here, turned into a logged failure status, with the model left partly filled.
 */
#include "level/LevelLoader.h"

#include <utility>

#include "level/LevelBlockerReader.h"
#include "level/LevelBoardReader.h"
#include "level/LevelDocument.h"
#include "level/LevelGrids.h"
#include "level/LevelHideReader.h"
#include "level/LevelLayerReader.h"
#include "level/LevelLoadError.h"
#include "level/LevelRatioReader.h"
#include "level/LevelTargetReader.h"
#include "level/LevelText.h"
#include "level/LevelTileMapReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "services/Transition.h"

namespace crumble {
namespace {

// The level is added before what() is read, so both the log and the returned status name it.
Status Failed(LevelLoadError& error, int level) {
    error.SetLevel(level);
    Log::Error("LevelLoader: ", error.what());
    return Status::Failure(error.what());
}

}  // namespace

LevelLoader* LevelLoader::Instance() {
    return SingleInstance<LevelLoader>::Get();
}

// A second model, made when the start scene loads again, removes itself.
void LevelLoader::Awake() {
    if (!SingleInstance<LevelLoader>::Claim(*this)) return;
    // The scene changer sits below the level model and cannot see it.
    Transition::SetLoadingFlagClearer([] {
        // The instance is looked up at each call instead of being captured, so the callback holds
        // no pointer to a model that may be gone.
        if (LevelLoader* model = Instance()) model->loading = false;
    });
}

void LevelLoader::OnDestroy() {
    // A rejected second model is destroyed too and must not remove the callback of the live one.
    // The test has to come before Release, which gives up the claim it asks about.
    if (SingleInstance<LevelLoader>::Holds(*this)) Transition::SetLoadingFlagClearer(nullptr);
    SingleInstance<LevelLoader>::Release(*this);
}

GameTarget& LevelLoader::AddTarget(GameTarget target) {
    // Each target has its own allocation, so the returned reference survives growth of the list;
    // it ends when ClearDatas empties the list.
    gameTargetData.push_back(std::make_unique<GameTarget>(std::move(target)));
    return *gameTargetData.back();
}

// --- loading ------------------------------------------------------------------------

Status LevelLoader::LoadLevel(int lv) {
    level = lv;
    ClearDatas();
    return LoadLevelConfig();
}

Status LevelLoader::LoadLevel(int lv, std::string screenText, std::optional<std::string> hideText) {
    level = lv;
    ClearDatas();
    try {
        ReadLevelFiles(std::move(screenText), std::move(hideText));
    } catch (LevelLoadError& error) {
        return Failed(error, level);
    }
    return {};
}

Status LevelLoader::LoadLevelConfig() {
    try {
        // The texts are fetched inside the try as well, so a LevelLoadError from fetching also
        // becomes a status.
        std::string document = ConfigReader::ReadConfig(level, useTestScreen, textLoader);
        ReadLevelFiles(std::move(document), ConfigReader::ReadHideConfig(level, textLoader));
    } catch (LevelLoadError& error) {
        return Failed(error, level);
    }
    return {};
}

// What a level may leave to the next stays: the sizes and rules (a load sets
// them again), magicChargePoint until a file gives one, fromOneToMulti once
// set, and the last tutorial's picture and tool cell.
void LevelLoader::ClearDatas() {
    names.clear();
    tileLayerData.clear();
    spawnerTileData.clear();
    itemLayerData.clear();
    itemDetailedInfomation.clear();
    jellyLayerData.clear();
    bearLayerData.clear();
    lockLayerData.clear();
    oilLayerData.clear();
    gameTargetData.clear();
    barData.clear();
    fromToDict.clear();
    dictMultipleFromTo.clear();
    timebombValue.clear();
    timebommValueMatrix.clear();
    footclothValue.clear();
    mapValue.clear();
    roadData.clear();
    ratioDict.clear();
    helpScreen.clear();
    helpPointsList.clear();
    magicSelectList.clear();
    magicGameingList.clear();
    mapExitData.clear();
    bRoadData_.clear();
    hideConfigItemLayerData.clear();
    bearTypes_.clear();
    AutoOilTarget = false;
    helpMagic.clear();
}

// The order is part of the format: a later grid overwrites or tests what an
// earlier one put in a cell.
void LevelLoader::ReadLevelFiles(std::string document, std::optional<std::string> hideText) {
    // Grids count characters; bytes that are no character would shift a layer.
    LevelText::RequireUtf8(document, "the level screen file");
    // The hidden layer is applied last but checked here, so bad bytes in it fail the load before
    // any reader has written to the model.
    if (hideText) LevelText::RequireUtf8(*hideText, "the hidden layer file");
    const LevelDocument doc = LevelDocument::Read(std::move(document));
    LevelBoardReader board(*this, doc);
    board.ReadConfig();
    board.ReadMagicCharge();
    // Needs the size ReadConfig has just set, and must come before LoadRoad, which indexes the
    // flags without growing them.
    bRoadData_.assign(static_cast<std::size_t>(row * column), false);
    board.LoadHelp();
    board.ReadTime();
    board.ReadMap();

    const LevelGrids grids = LevelGrids::Parse(doc, row, column);
    // The reader keeps references to the model and the document, so doc must stay alive until its
    // last call.
    LevelLayerReader layers(*this, doc);
    layers.ReadTimer();
    // A level without this grid gets an empty list, not one of zeroes.
    footclothValue = ConfigReader::ParseMatrix(doc.footcloth).value_or(std::vector<int>{});

    board.LoadTiles();
    board.ConfigureTiles();
    board.LoadItems(grids.symbol);
    board.LoadMoveStaticStone(grids.moveStaticStone);
    board.LoadTools(grids.tool);

    // Roads come before jelly, because the cleaning step reads their flags.
    layers.LoadRoad();
    // The cleaned grid is used twice, for the layer here and for the targets below, so both work
    // from the same cells.
    const ConfigReader::Ints jelly = layers.ClearJellyOnRoads(grids.jelly);
    layers.LoadJelly(jelly);
    layers.LoadOil(grids.oil);
    layers.LoadLock(grids.lock);
    layers.LoadFromTo();
    layers.LoadExit();
    layers.LoadBar();
    // Runs after the locks, so a lock is accepted or refused by the piece the bomb replaces, not
    // by the bomb.
    layers.LoadMatrixTimebomb();

    LevelBlockerReader blockers(*this);
    blockers.LoadFactory(grids.factorySymbol);
    blockers.LoadHardStone(grids.hardstone);
    blockers.LoadFirefly(grids.firefly);
    blockers.LoadMoveOil(grids.moveoil);
    blockers.LoadFootcloth();

    board.ReadMoves();
    board.ReadTargetScore();
    blockers.LoadBear(doc.screen);

    LevelTargetReader targets(*this, ConfigReader::ReadKey(doc.all, "target"));
    targets.LoadTargets();
    targets.LoadJellyOrBear(jelly);

    LevelRatioReader::LoadRatio(*this, doc.all, LevelRatioReader::RatioNames());
    blockers.LoadMagicSelect(doc.all);
    LevelHideReader::LoadHideConfig(*this, hideText);
}

Status LevelLoader::LoadTileMap() {
    try {
        // Nothing is emptied first and the reader appends, so a caller who wants only this map
        // must call ClearDatas before.
        LevelTileMapReader::LoadLevel(*this, textLoader);
    } catch (LevelLoadError& error) {
        return Failed(error, level);
    }
    return {};
}

}  // namespace crumble
