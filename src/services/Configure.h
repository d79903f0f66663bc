/*
 * Holds fixed lookup data in one class whose data and functions are all static, so readers need no
 * instance. The path constants are compile-time views of literals: a whole path is used as it
 * stands, while a prefix must first be joined to a number in a new string. Whether that number
 * starts at 0 or 1 differs from one family of assets to the next. The implementation puts several
 * tables together from the prefixes declared here, so an edit to such a prefix changes table
 * entries as well. Some constants differ only in the case of their first letter and are still
 * separate members, at times with different values.
 */
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "services/ItemType.h"

namespace crumble {

// Fixed values the game reads by name: the resource path of everything loaded
// by name (paths carry no extension; one ending in "/" is a folder, a
// "prefix" is completed by its reader with a number), the scene names, the
// base drawing orders of the board's layers, and the piece tables. Nothing
// here changes during a run; the tables are built on first use.
class Configure {
public:
    using Path = std::string_view;

    // The product table.
    struct StaticConfigPath {
        // A std::string, not a Path: it is built during static initialization, so a static
        // initializer in another source file may run before it exists. Being inline, it is one
        // object shared by all files that include this header.
        static inline const std::string SKU = "Config/SKUTable";
    };

    // --- board and play-scene objects -----------------------------------------
    static constexpr Path NoneTilePrefabPath = "Prefabs/PlayScene/TileLayer/NoneTile";
    static constexpr Path LightTilePrefabPath = "Prefabs/PlayScene/TileLayer/LightTile";
    static constexpr Path DarkTilePrefabPath = "Prefabs/PlayScene/TileLayer/DarkTile";
    static constexpr Path NodePrefabPath = "Prefabs/PlayScene/Node";
    static constexpr Path NodeBlurMaskPrefabPath = "Prefabs/PlayScene/NodeBlurMask";
    static constexpr Path Mask = "Prefabs/PlayScene/Mask";
    // A folder, despite the name, so a file name has to be appended. The next four are subfolders
    // of it, one for each side.
    static constexpr Path TileBar = "Prefabs/PlayScene/TileLayer/";
    static constexpr Path TileBoardTop = "Prefabs/PlayScene/TileLayer/Top/";
    static constexpr Path TileBoardBottom = "Prefabs/PlayScene/TileLayer/Bottom/";
    static constexpr Path TileBoardRight = "Prefabs/PlayScene/TileLayer/Right/";
    static constexpr Path TileBoardLeft = "Prefabs/PlayScene/TileLayer/left/";  // lower-case folder
    // The two bars differ only in the last digit, 0 for vertical and 1 for horizontal, so a mix-up
    // still gives a valid path, to the other bar.
    static constexpr Path verticalBar = "Prefabs/PlayScene/map_bar_d0";
    static constexpr Path horizontalBar = "Prefabs/PlayScene/map_bar_d1";
    static constexpr Path MapRoadAngle = "Textures/map/map_road_angle";
    static constexpr Path MapRoadBar = "Textures/map/map_road_bar";
    static constexpr Path map_exit = "Textures/map/map_exit";

    // --- plain pieces (prefixes completed with colour - 1) ------------------------
    static constexpr Path cookiePrefix = "Prefabs/Cookies/f";
    // Each of the six equals cookiePrefix plus colour - 1: colour 3 gives 3 - 1 = 2, so "f2",
    // which is Cookie3. The constants and the prefix have to change together.
    static constexpr Path Cookie1 = "Prefabs/Cookies/f0";
    static constexpr Path Cookie2 = "Prefabs/Cookies/f1";
    static constexpr Path Cookie3 = "Prefabs/Cookies/f2";
    static constexpr Path Cookie4 = "Prefabs/Cookies/f3";
    static constexpr Path Cookie5 = "Prefabs/Cookies/f4";
    static constexpr Path Cookie6 = "Prefabs/Cookies/f5";
    // The sprite counterpart of cookiePrefix, numbered the same way: colour 4 gives
    // "Textures/symbol/f3".
    static constexpr Path CookieSpritePrefix = "Textures/symbol/f";

    // --- special pieces ------------------------------------------------------------
    static constexpr Path rainbow = "Prefabs/Cookies/same";
    // Breaker files are numbered from 0 while the constants count from 1, so cookie1ColumnBreaker
    // is "col0". These are templates; the sprites of the same pieces lie under "Textures/symbol/".
    static constexpr Path cookie1ColumnBreaker = "Prefabs/Cookies/col0";
    static constexpr Path cookie2ColumnBreaker = "Prefabs/Cookies/col1";
    static constexpr Path cookie3ColumnBreaker = "Prefabs/Cookies/col2";
    static constexpr Path cookie4ColumnBreaker = "Prefabs/Cookies/col3";
    static constexpr Path cookie5ColumnBreaker = "Prefabs/Cookies/col4";
    static constexpr Path cookie6ColumnBreaker = "Prefabs/Cookies/col5";
    // Row files use the same colour index as column files, so one colour has the same last digit
    // in its "col", "row" and "bomb" paths.
    static constexpr Path cookie1RowBreaker = "Prefabs/Cookies/row0";
    static constexpr Path cookie2RowBreaker = "Prefabs/Cookies/row1";
    static constexpr Path cookie3RowBreaker = "Prefabs/Cookies/row2";
    static constexpr Path cookie4RowBreaker = "Prefabs/Cookies/row3";
    static constexpr Path cookie5RowBreaker = "Prefabs/Cookies/row4";
    static constexpr Path cookie6RowBreaker = "Prefabs/Cookies/row5";
    static constexpr Path Cookie1BombBreaker = "Prefabs/Cookies/bomb0";  // capital C, unlike 2..6
    static constexpr Path cookie2BombBreaker = "Prefabs/Cookies/bomb1";
    static constexpr Path cookie3BombBreaker = "Prefabs/Cookies/bomb2";
    static constexpr Path cookie4BombBreaker = "Prefabs/Cookies/bomb3";
    static constexpr Path cookie5BombBreaker = "Prefabs/Cookies/bomb4";
    static constexpr Path cookie6BombBreaker = "Prefabs/Cookies/bomb5";
    // Sprite prefixes the breaker sprites are built from.
    static constexpr Path CookieColumnBreakerPrefix = "Textures/symbol/col";
    // TypeResourcePathDict appends colour - 1 to this prefix and to the two beside it, and
    // typePrefixDict copies the results. Colour 2 gives "Textures/symbol/row1".
    static constexpr Path CookieRowBreakerPrefix = "Textures/symbol/row";
    static constexpr Path CookieBombBreakerPrefix = "Textures/symbol/bomb";
    // A whole path, with no colour index. TypeResourcePathDict has no entry for CookieRainbow, so
    // a sprite lookup there does not lead here.
    static constexpr Path SpriteSame = "Textures/symbol/same";
    // The same templates asked for by function; the capital names are the
    // functions, the lower-case ones the constants.
    static constexpr Path Cookie1ColumnBreaker() { return cookie1ColumnBreaker; }
    // The parentheses are needed in a call: without them the name means the function, not a path.
    // Only the case of the first letter separates Cookie2ColumnBreaker from cookie2ColumnBreaker,
    // so a slip there picks the other member.
    static constexpr Path Cookie2ColumnBreaker() { return cookie2ColumnBreaker; }
    static constexpr Path Cookie3ColumnBreaker() { return cookie3ColumnBreaker; }
    static constexpr Path Cookie4ColumnBreaker() { return cookie4ColumnBreaker; }
    static constexpr Path Cookie5ColumnBreaker() { return cookie5ColumnBreaker; }
    static constexpr Path Cookie6ColumnBreaker() { return cookie6ColumnBreaker; }
    static constexpr Path Cookie1RowBreaker() { return cookie1RowBreaker; }
    static constexpr Path Cookie2RowBreaker() { return cookie2RowBreaker; }
    static constexpr Path Cookie3RowBreaker() { return cookie3RowBreaker; }
    static constexpr Path Cookie4RowBreaker() { return cookie4RowBreaker; }
    static constexpr Path Cookie5RowBreaker() { return cookie5RowBreaker; }
    static constexpr Path Cookie6RowBreaker() { return cookie6RowBreaker; }
    // Bombs 2 and 6 only: Cookie1BombBreaker is already the constant.
    static constexpr Path Cookie2BombBreaker() { return cookie2BombBreaker; }
    // Bombs 3, 4 and 5 have no function here and are reached through their lower-case constants.
    static constexpr Path Cookie6BombBreaker() { return cookie6BombBreaker; }
    // Returns the constant called rainbow, whose file is named "same"; the skeleton skin of
    // ItemType::CookieRainbow is called "same" too.
    static constexpr Path CookieRainbow() { return rainbow; }

    // --- blockers, collectables and other kinds ----------------------------------
    static constexpr Path Stone1 = "Prefabs/Items/stone1";
    // Stone files count from 1, so constant and file carry the same number, unlike the pieces
    // above, whose file numbers are one lower.
    static constexpr Path Stone2 = "Prefabs/Items/stone2";
    static constexpr Path Stone3 = "Prefabs/Items/stone3";
    static constexpr Path Stone4 = "Prefabs/Items/stone4";
    static constexpr Path Stone5 = "Prefabs/Items/stone5";
    static constexpr Path StoneOil = "Prefabs/Items/stone_oil";
    // Sprites come from another folder than the templates, so this prefix cannot complete a
    // template path: with 2 it gives "Textures/symbol/stone2", while Stone2 lies under
    // "Prefabs/Items/".
    static constexpr Path StoneSpritePrefix = "Textures/symbol/stone";
    // typePrefixDict gives this out for ItemType::HardStone. Its name does not say prefix, but it
    // is incomplete until a number follows: two layers give "Sprites/hardstone2".
    static constexpr Path HardStone = "Sprites/hardstone";  // + layer count
    static constexpr Path MoveStaticStonePrefabPrefix =
        "Prefabs/Items/move_static_stone";  // + layers
    // A whole path that begins with the same text as the prefix above; no number belongs after it.
    static constexpr Path TargetSpriteMoveStaticStone =
        "Prefabs/Items/move_static_stone_target_sprite";
    static constexpr Path TargetSpriteHardStone = "Prefabs/Items/hard_stone_target_sprite";
    // The 12 and 13 match the level names "radio_fruit_12" and "radio_fruit_13", which
    // ratioConfigItemTypeDict maps to Cat1 and Cat2. The files share the "f" of the plain pieces
    // but lie in the Items folder.
    static constexpr Path Cat1 = "Prefabs/Items/f12";
    static constexpr Path Cat2 = "Prefabs/Items/f13";
    // The 1 here is the first digit of a two-digit number: appending 2 gives "f12", the file name
    // of Cat1. Left as it is, the text equals the plain sprite of colour 2, CookieSpritePrefix
    // plus 1.
    static constexpr Path CatSpritePrefix = "Textures/symbol/f1";
    // Coconuts are called move_stone in file, sound, effect and level names, so searching the path
    // strings for "coconut" finds nothing.
    static constexpr Path Coconut1 = "Prefabs/Items/move_stone1";
    static constexpr Path Coconut2 = "Prefabs/Items/move_stone2";
    static constexpr Path Coconut3 = "Prefabs/Items/move_stone3";
    static constexpr Path Coconut4 = "Prefabs/Items/move_stone4";
    static constexpr Path Coconut5 = "Prefabs/Items/move_stone5";
    static constexpr Path Coconut1Sprite = "Textures/symbol/move_stone1";
    static constexpr Path Jelly1 = "Prefabs/JellyBear/jelly1";
    static constexpr Path Jelly2 = "Prefabs/JellyBear/jelly2";
    static constexpr Path JellyBear = "Prefabs/JellyBear/jellybear";
    static constexpr Path Lock1 = "Prefabs/Items/lock1";
    static constexpr Path Lock2 = "Prefabs/Items/lock2";
    // The templates are spelled with a capital O and the sprite below with a small one; where
    // names are case-sensitive, the two spellings are not interchangeable.
    static constexpr Path Oil1 = "Prefabs/Items/Oil1";
    static constexpr Path Oil2 = "Prefabs/Items/Oil2";
    static constexpr Path Oil1Sprite = "Textures/symbol/oil1";
    // A whole sprite path without a number, while the template prefix after it still needs one.
    static constexpr Path MovableOil = "Textures/symbol/moveoil";
    static constexpr Path MovableOilPrefabPrefix = "Prefabs/Items/moveoil";
    static constexpr Path chocolatePrefix = "Textures/symbol/chocolate";  // + layer count
    static constexpr Path Chocolate1 = "Textures/sumbol/chocolate1";      // "sumbol" as shipped
    // Equal to chocolatePrefix plus 2. From 3 on, the constants name templates in another folder
    // with an underscore before the number, so chocolatePrefix cannot produce them.
    static constexpr Path Chocolate2 = "Textures/symbol/chocolate2";
    static constexpr Path Chocolate3 = "Prefabs/Items/chocolate_3";
    static constexpr Path Chocolate4 = "Prefabs/Items/chocolate_4";
    static constexpr Path Chocolate5 = "Prefabs/Items/chocolate_5";
    static constexpr Path Chocolate6 = "Prefabs/Items/chocolate_6";
    // Differs from Chocolate1 only in the case of the first letter, yet this one lies among the
    // templates and that one among the textures.
    static constexpr Path chocolate1 = "Prefabs/Items/chocolate1";  // chocolate target icon
    static constexpr Path monster = "Prefabs/Items/QT_vbr";
    static constexpr Path AnimMonster = "Prefabs/Items/monsterItem";
    // Templates take colour - 1 after this prefix, while ButterflySpritePrefix takes the colour
    // itself. Colour 1 is therefore "fish0" as a template and "fish1" as a sprite; one rule for
    // both would shift the colour by one. typePrefixDict gives this same text for all six fish, so
    // the reader has to supply the colour.
    static constexpr Path butterflyPrefix = "Prefabs/Items/fish";
    static constexpr Path butterfly1 = "Prefabs/Items/fish0";
    static constexpr Path butterfly2 = "Prefabs/Items/fish1";
    static constexpr Path butterfly3 = "Prefabs/Items/fish2";
    static constexpr Path butterfly4 = "Prefabs/Items/fish3";
    static constexpr Path butterfly5 = "Prefabs/Items/fish4";
    static constexpr Path butterfly6 = "Prefabs/Items/fish5";
    static constexpr Path ButterflySpritePrefix = "Textures/symbol/fish";
    static constexpr Path eggPrefix = "Prefabs/Items/egg";  // + colour - 1
    static constexpr Path egg1 = "Prefabs/Items/egg0";
    static constexpr Path egg2 = "Prefabs/Items/egg1";
    static constexpr Path egg3 = "Prefabs/Items/egg2";
    static constexpr Path egg4 = "Prefabs/Items/egg3";
    static constexpr Path egg5 = "Prefabs/Items/egg4";
    static constexpr Path egg6 = "Prefabs/Items/egg5";
    static constexpr Path timebombPrefix = "Prefabs/Items/timer_bomb";   // + colour - 1
    static constexpr Path timebombNumberPrefix = "Textures/symbol/num";  // + the count
    static constexpr Path basketFrame = "Sprites/basket_frame";
    // Needs completing by its reader; basketFrame above begins with the same text but is already
    // whole.
    static constexpr Path factoryPrefix = "Sprites/basket";
    static constexpr Path FireflyPrefab = "Prefabs/Items/target_firefly";
    // The spelling "firfly" is part of the path; changing it here alone would name a different
    // resource.
    static constexpr Path FireflyBoxPrefab = "Prefabs/Items/symbol_firfly_box";
    // This is the template; the sprite has the shorter constant name below, so only the suffix
    // tells the two apart.
    static constexpr Path FootclothPrefab = "Prefabs/Items/footcloth";
    static constexpr Path Footcloth = "Textures/symbol/footcloth";
    // Four whole paths, one picture for each corner of the cake, with no sprite prefix to build
    // them from.
    static constexpr Path CakeLeftTop = "Textures/symbol/cake_left_top";
    static constexpr Path CakeRightTop = "Textures/symbol/cake_right_top";
    static constexpr Path CakeLeftBottom = "Textures/symbol/cake_left_bottom";
    static constexpr Path CakeRightBottom = "Textures/symbol/cake_right_bottom";
    // This is the sprite; TargetBombPrefab below is a template with the same file name in another
    // folder.
    static constexpr Path TargetBombSprite = "Textures/symbol/target_bomb";

    // --- level-target icons --------------------------------------------------------
    static constexpr Path TargetBombPrefab = "Prefabs/Target/target_bomb";
    // The capital L belongs to the file name, unlike the lower-case names of its two neighbours.
    static constexpr Path TargetLinePrefab = "Prefabs/Target/target_Line";
    static constexpr Path TargetSamePrefab = "Prefabs/Target/target_same";

    // --- folders -------------------------------------------------------------------
    static constexpr Path PrefabsPath = "Prefabs/";
    // Every folder in this group ends in "/", so a reader appends a bare file name and adds no
    // separator.
    static constexpr Path TargetPath = "Prefabs/Target/";
    static constexpr Path SpritePath = "Textures/symbol/";
    static constexpr Path WordPath = "Textures/word/";
    static constexpr Path FXPath = "Effects/Common/";
    // The same folder as FXPath under a second name. Moving the folder means changing both, along
    // with the whole effect paths below that spell it out.
    static constexpr Path EffectPath = "Effects/Common/";
    static constexpr Path HDFXPath = "Effects/hd/";
    static constexpr Path AnimationPath = "Prefabs/Anim/";
    static constexpr Path SpineAnimPath = "Prefabs/SpineAnim/";
    static constexpr Path UIPath = "Prefabs/UI/";

    // --- word pictures -------------------------------------------------------------
    static constexpr Path WordMissionComplete = "Textures/word/word_complete";
    // File names do not always follow the constants: this picture is "word_amaze", while the sound
    // SoundAmazing is "word_amazing".
    static constexpr Path WordAmazing = "Textures/word/word_amaze";
    static constexpr Path WordExcited = "Textures/word/word_excited";
    static constexpr Path WordIncredible = "Textures/word/word_incredible";
    static constexpr Path WordNoMoreMove = "Textures/word/word_no_more_move";
    static constexpr Path WordNoMoreTime = "Textures/word/word_no_more_time";
    static constexpr Path WordNoMatchesShuffling = "Textures/word/word_shuffing";
    static constexpr Path WordReadyGo = "Textures/word/word_readygo";
    static constexpr Path WordNoMoreMatches = "Textures/word/word_no_more_matches";
    // The same picture as WordNoMoreMatches under a second name, so a new picture for one leaves
    // the other on the old path unless both are changed.
    static constexpr Path WordNoMatches = "Textures/word/word_no_more_matches";

    // --- particle effects ------------------------------------------------------------
    static constexpr Path FX_Explosion_ChocolatePrefix = "Effects/Common/effect_xiaochu_chocolate";
    // The effects below lie in three folders: "Effects/Common/", "Effects/hd/" and "FX/". The last
    // has no folder constant; its effects are spelled out in full.
    static constexpr Path FX_Explosion_LockPrefix = "Effects/hd/effect_destroy_lock";
    static constexpr Path FX_Explosion_HardStonePrefix = "FX/FXExplosionHardStone";
    static constexpr Path FX_Explosion_CakePrefix = "FX/FXExplosionCake";
    static constexpr Path FX_Explosion_MoveStonePrefix = "Effects/hd/effect_xiaochu_move_stone";
    static constexpr Path FX_Explosion_StonePrefix = "Effects/hd/effect_xiaochu_stone";
    static constexpr Path FX_Explosion_StoneOil = "Effects/hd/effect_xiaochu_stone_oil";
    static constexpr Path FX_Explosion_OilePrefix = "Effects/Common/effect_xiaochu_move_oil";
    // Equal to FX_Explosion_OilePrefix, so both names lead to one effect until either is changed.
    static constexpr Path FX_Explosion_MoveOilPrefix = "Effects/Common/effect_xiaochu_move_oil";
    static constexpr Path FX_Explosion_JellyPrefix = "Effects/hd/effect_destroy_jelly";
    // Not the same as FX_Explosion_StonePrefix plus 1, which gives
    // "Effects/hd/effect_xiaochu_stone1"; this one lies in the Common folder.
    static constexpr Path FX_Explosion_Stone1 = "Effects/Common/effect_xiaochu_stone1";
    static constexpr Path FX_Sphere_02 = "FX/Sphere_02";
    static constexpr Path FX_Star_Burst_03 = "FX/Star_Burst_03";
    static constexpr Path CFX_Firework_Trails_Gravity = "FX/CFX_Firework_Trails_Gravity";
    static constexpr Path CFX_Firework_Blue = "FX/CFX_Firework_Blue";
    static constexpr Path FX_Rainbow_Blast = "Effects/Common/effect_rainbow_blast";
    // Constant and file differ here: the path ends in "effect_destroy_f" and lies in the hd
    // folder, while effect_egg_f after it lies in Common.
    static constexpr Path effect_xiaochu_f = "Effects/hd/effect_destroy_f";
    static constexpr Path effect_egg_f = "Effects/Common/effect_egg_f";
    static constexpr Path effect_collect = "Effects/Common/effect_collect";
    // The 9 is only in the constant's name; the path ends in "_new" and is separate from
    // effect_bomb_explode.
    static constexpr Path effect_bomb_explode9 = "Effects/Common/effect_bomb_explode_new";
    static constexpr Path effect_shuxiao1 = "Effects/Common/effect_shuxiao_jianhua1";
    static constexpr Path effect_hengxiao1 = "Effects/Common/effect_hengxiao_jianhua1";
    static constexpr Path effect_xiaochu_hengshuxiao_top =
        "Effects/Common/effect_xiaochu_hengshuxiao_top";
    static constexpr Path effect_shijianboom = "Effects/Common/effect_shijianboom";
    static constexpr Path effect_same_fashe = "Effects/Common/effect_same_fashe";
    static constexpr Path effect_same_fly = "Effects/Common/effect_same_fly1";  // never pooled
    static constexpr Path effect_same_shouji = "Effects/Common/effect_same_shouji";
    static constexpr Path effect_same_shouji_normal = "Effects/Common/effect_same_shouji_normal";
    static constexpr Path effect_same_tow = "Effects/Common/effect_same_tow";
    static constexpr Path effect_xiaochu_same_tow1 = "Effects/Common/effect_xiaochu_same_tow1";
    static constexpr Path effect_bomb_explode = "Effects/Common/effect_bomb_explode";
    // Equal to effect_bomb_explode, so anything keyed by path treats the two as one effect.
    static constexpr Path effect_magic_bomb = "Effects/Common/effect_bomb_explode";
    static constexpr Path effect_chuizi_daji = "Effects/Common/effect_chuizi_daji";
    static constexpr Path effect_juneng_fly = "Effects/Common/effect_juneng_fly";
    static constexpr Path effect_score_middle = "Effects/Common/effect_score_middle";
    static constexpr Path effect_symbol_box = "Effects/Common/effect_symbol_box";
    static constexpr Path effect_same_daiji = "Effects/Common/effect_same_daiji";
    static constexpr Path effect_same_fly_end = "Effects/Common/effect_same_fly_end";
    static constexpr Path effect_shoujiwu = "Effects/Common/effect_shoujiwu";
    // Easy to confuse with effect_same_tow above: the order of the letters and the digit make this
    // a different path.
    static constexpr Path effect_same_two1 = "Effects/Common/effect_same_two1";
    static constexpr Path effect_same_two2 = "Effects/Common/effect_same_two2";
    static constexpr Path effect_chuansongmen = "Effects/Common/effect_chuansongmen";
    static constexpr Path effect_chuansongmen1 = "Effects/Common/effect_chuansongmen1";
    static constexpr Path effect_hengxiao_daiji = "Effects/Common/effect_hengxiao_daiji";

    // --- animated objects ------------------------------------------------------------
    static constexpr Path MovieAnim = "Prefabs/Anim/movieAnim";
    // A whole path whose final 0 is part of the name; it is separate from FireflyPrefab, which
    // lies in the Items folder and has no number.
    static constexpr Path FireflyAnim = "Prefabs/Anim/target_firefly_0";
    static constexpr Path FlyingCoin = "Prefabs/Anim/effect_coin_6";
    static constexpr Path AnimFreeCoin = "Prefabs/Anim/AnimFreeCoin";
    static constexpr Path AnimMagicHammer = "Prefabs/Anim/hammer";
    // This "bomb" lies in the Anim folder and takes no colour index, unlike the bomb pieces in
    // "Prefabs/Cookies/".
    static constexpr Path AnimMagicBomb = "Prefabs/Anim/bomb";
    static constexpr Path AnimMagicSame = "Prefabs/Anim/magicSame";

    // --- skeletal animations and interface templates ------------------------------
    static constexpr Path SpineSymbol = "Prefabs/SpineAnim/SpineSymbol";
    static constexpr Path SpineImageGroup = "Prefabs/SpineAnim/SpineImageGroup";
    static constexpr Path SpineLiHe = "Prefabs/SpineAnim/Lihe";
    static constexpr Path SpineLoading = "Prefabs/SpineAnim/spine_loading";
    // Separate from JellyBear, which has the same file name in "Prefabs/JellyBear/".
    static constexpr Path SpineJellyBear = "Prefabs/SpineAnim/jellybear";
    static constexpr Path UIRankItem = "Prefabs/UI/UIRankItemTemplate";
    static constexpr Path UICanvasLoading = "Prefabs/UI/CanvasLoading";
    static constexpr Path UICanvasTransition = "Prefabs/UI/CanvasTransition";

    // --- scenes ----------------------------------------------------------------------
    static constexpr std::string_view LevelSelect = "LevelSelect";
    // A scene name, not a resource path, and shorter than its constant: the text to match is
    // "Play", not "LevelPlay".
    static constexpr std::string_view LevelPlay = "Play";

    // --- sounds ----------------------------------------------------------------------
    static constexpr Path SoundPath = "Sound/";
    // AudioManager spells out the menu, game, success and fail music again in its own constants,
    // so a renamed clip has to be changed in both places.
    static constexpr Path BGMMenu = "Sound/music_menu";
    static constexpr Path BGMGame = "Sound/music_gaming";
    static constexpr Path SoundSuccess = "Sound/music_succ";
    static constexpr Path SoundFailed = "Sound/music_fail";
    static constexpr Path SoundMissionCompleted = "Sound/word_missioncompleted";
    // This and the next two also stand as literals in AudioManager's play methods, as do several
    // sounds below. Changing a path only here leaves those methods on the old one.
    static constexpr Path SoundAmazing = "Sound/word_amazing";
    static constexpr Path SoundExcited = "Sound/word_exciting";
    static constexpr Path SoundIncredible = "Sound/word_incredible";
    static constexpr Path Sound_Shuffling = "Sound/word_shuffling";
    static constexpr Path SoundDialogOut = "Sound/sound_dialog_out";
    static constexpr Path SoundNoSwap = "Sound/sound_no_swap";
    static constexpr Path SoundRoad = "Sound/sound_road";
    static constexpr Path SoundCreate = "Sound/sound_create";
    static constexpr Path SoundCollect = "Sound/sound_collect";
    static constexpr Path SoundBuyMagic = "Sound/sound_buy_magic";
    // AudioManager has the same prefix as kComboPrefix and plays combos 1 to 6 only. The number is
    // appended unchanged, so combo 4 gives "Sound/sound_combo4".
    static constexpr Path SoundComboPrefix = "Sound/sound_combo";  // + combo number
    static constexpr Path SoundClearStone = "Sound/sound_clear_stone";
    static constexpr Path SoundClearCoconut = "Sound/sound_clear_move_stone";
    static constexpr Path SoundClearChocolate = "Sound/sound_clear_chocolate";
    static constexpr Path SoundClearChocolate2 = "Sound/sound_clear_chocolate2";
    static constexpr Path SoundClearEgg = "Sound/sound_clear_egg";
    static constexpr Path SoundClearLock = "Sound/sound_clear_lock";
    static constexpr Path SoundClearOil = "Sound/sound_clear_oil";
    static constexpr Path SoundClearOil2 = "Sound/sound_clear_oil2";
    static constexpr Path SoundToolLine = "Sound/sound_tool_line";
    // The path ends in 1; the one without the digit is a different sound and belongs to
    // Sound_TwoSame_Blast.
    static constexpr Path SoundToolBomb = "Sound/sound_tool_bomb1";
    static constexpr Path SoundToolBombLine = "Sound/sound_tool_bomb_line";
    static constexpr Path SoundToolSameSame = "Sound/sound_tool_samesame";
    static constexpr Path SoundRainbowTrailFly = "Sound/sound_rainbow_fly";
    static constexpr Path SoundItemBirdfly = "Sound/sound_item_birdfly";
    static constexpr Path SoundItemFirefly = "Sound/sound_item_firefly";
    static constexpr Path SoundMagicHammer = "Sound/sound_magic_hammer";
    static constexpr Path SoundMagicBombFly = "Sound/sound_magic_bomb_fly";
    static constexpr Path SoundMagicSame = "Sound/sound_magic_same";
    // AudioManager::PlaySoundButtonClick and PlaySoundSwitch have empty bodies, so neither this
    // clip nor SoundSwitch is heard through them.
    static constexpr Path SoundButtonClick = "Sound/sound_button_clicked";
    static constexpr Path SoundReadyGo = "Sound/sound_readygo";
    static constexpr Path SoundSwitch = "Sound/sound_switch";
    static constexpr Path Sound_Good = "Sound/word_good";
    static constexpr Path Sound_VeryGood = "Sound/word_verygood";
    static constexpr Path Sound_Well = "Sound/word_well";
    static constexpr Path Sound_Cool = "Sound/word_cool";
    static constexpr Path Sound_Wonderful = "Sound/word_wonderful";
    static constexpr Path Sound_ClearBear = "Sound/sound_clear_bear";
    static constexpr Path Sound_ClearCollectable = "Sound/sound_clear_collectable";
    // Cats are called fruit in sound and level names, as in "radio_fruit_12".
    static constexpr Path SoundClearCat = "Sound/sound_clear_fruit";
    static constexpr Path Sound_TwoSame_Blast = "Sound/sound_tool_bomb";
    static constexpr Path SoundToolSameBlast = "Sound/sound_tool_same_blast_2";

    // --- item and video-use keys -------------------------------------------------------
    static constexpr std::string_view PROP_HAMMER = "prop_hammer";
    // These are keys, not resource paths. The first three match the tools that BoosterType lists:
    // hammer, bomb and same.
    static constexpr std::string_view PROP_BOMB = "prop_bomb";
    static constexpr std::string_view PROP_SAME = "prop_same";
    // The "pre" keys are distinct from the three above: PROP_PRE_BOMB and PROP_BOMB are different
    // text and cannot stand in for each other.
    static constexpr std::string_view PROP_PRE_COLROW = "prop_pre_colrow";
    static constexpr std::string_view PROP_PRE_BOMB = "prop_pre_bomb";
    static constexpr std::string_view PROP_PRE_SAME = "prop_pre_same";
    static constexpr std::string_view PROP_FIVE_MOVE = "prop_five_move";
    // The video keys all start with "video_" and the item keys with "prop_", so the two groups
    // cannot collide.
    static constexpr std::string_view USE_VIDEO_MAIN = "video_main";
    static constexpr std::string_view USE_VIDEO_STORE = "video_store";
    static constexpr std::string_view USE_VIDEO_BUY_PRE_ITEM = "video_buy_pre_item";
    static constexpr std::string_view USE_VIDEO_BUY_PROP = "video_buy_prop";
    static constexpr std::string_view USE_VIDEO_OUTMOVE = "video_outmove";
    static constexpr std::string_view USE_VIDEO_WIN = "video_win";
    static constexpr std::string_view USE_VIDEO_LOSE = "video_lose";

    // --- base drawing orders of the board's layers -----------------------------------
    static constexpr int orderTIle = 0;
    // The orders run from 0 to 5 without gaps, so putting a layer between two others means
    // renumbering the ones that follow.
    static constexpr int orderBear = 1;
    static constexpr int orderJelly = 2;
    static constexpr int orderItem = 3;  // pieces and frame bars
    // Changing this or orderLock does not move what the board draws, since it takes those two
    // orders from SortingOrders.
    static constexpr int orderOil = 4;   // the board itself draws oil at SortingOrders::S_Oil
    static constexpr int orderLock = 5;  // and locks at SortingOrders::S_Lock

    // Stars that open the star chest on the level map; claiming it spends them.
    static constexpr int ChestStarTargetAmount = 20;

    // --- piece tables ------------------------------------------------------------------
    // A lookup of a missing key is the reader's to handle (find, or at() to throw).
    using KindNames = std::map<ItemType, std::string>;
    using RatioKinds = std::map<std::string, ItemType, std::less<>>;

    // Skin of the board-piece skeleton for each special piece.
    static const KindNames& dictSpineSymbolSkinName();
    // Sprite a piece takes when it changes kind: breakers, Chocolate, the fish.
    static const KindNames& TypeResourcePathDict();
    // Prefix a piece's sprite path is formed from by appending a number.
    static const KindNames& typePrefixDict();
    // Kind each spawn-ratio name of a level file stands for; "radio_tool_3" is None.
    static const RatioKinds& ratioConfigItemTypeDict();
    // The six plain colours, Cookie1 to Cookie6, in order.
    static const std::vector<ItemType>& cookieTypeList();
    // The six fish, Butterfly1 to Butterfly6, in order.
    static const std::vector<ItemType>& butterflyTypeList();

    // The skeleton skin for a kind: its dictSpineSymbolSkinName entry, else "default".
    static std::string_view GetSpineSymbolSkinName(ItemType itemType);
};

}  // namespace crumble
