/*
 * Cuts a level file's text into named sections in two rounds: the outer ones from the whole text,
 * then the inner ones from within the screen section. The contents are kept as raw text for later
 * parsing.
 */
#include "level/LevelDocument.h"

#include <utility>

#include "level/ConfigReader.h"
#include "level/LevelLoadError.h"

namespace crumble {

LevelDocument LevelDocument::Read(std::string text) {
    LevelDocument doc;
    doc.all = std::move(text);
    doc.screen = ConfigReader::ReadKey(doc.all, "screen");
    // Checked before the inner lookups, since they all search screen. A missing config or help is
    // not refused here.
    if (!doc.screen) throw LevelLoadError("the file has no [screen] section");
    doc.config = ConfigReader::ReadKey(doc.all, "config");
    doc.help = ConfigReader::ReadKey(doc.all, "help");

    const std::optional<std::string>& screen = doc.screen;
    // From here on the search is limited to screen, so a section of the same name elsewhere in the
    // file is not picked up.
    doc.map = ConfigReader::ReadKey(screen, "map");
    doc.spawners = ConfigReader::ReadKey(screen, "new");
    doc.symbol = ConfigReader::ReadKey(screen, "symbol");
    doc.moveStaticStone = ConfigReader::ReadKey(screen, "move_static_stone");
    doc.tool = ConfigReader::ReadKey(screen, "tool");
    doc.road = ConfigReader::ReadKey(screen, "road");
    doc.jelly = ConfigReader::ReadKey(screen, "jelly");
    doc.oil = ConfigReader::ReadKey(screen, "oil");
    doc.lock = ConfigReader::ReadKey(screen, "lock");
    doc.from = ConfigReader::ReadKey(screen, "from");
    doc.exit = ConfigReader::ReadKey(screen, "exit");
    doc.bar = ConfigReader::ReadKey(screen, "bar");
    doc.timer = ConfigReader::ReadKey(screen, "timer");
    doc.factorySymbol = ConfigReader::ReadKey(screen, "factory_symbol");
    doc.hardstone = ConfigReader::ReadKey(screen, "hardstone");
    doc.firefly = ConfigReader::ReadKey(screen, "firefly");
    doc.moveoil = ConfigReader::ReadKey(screen, "moveoil");
    doc.footcloth = ConfigReader::ReadKey(screen, "footcloth");
    return doc;
}

}  // namespace crumble
