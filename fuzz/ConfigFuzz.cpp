// libFuzzer entry point: arbitrary bytes as config.xml, through pugixml and the config reader.
#include "game/Assets.hpp"
#include "game/Helper.hpp"
#include "game/data/LetterManager.hpp"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size))
        return 0;
    if (!glimmet::Assets::configProcess(doc))
        return 0;

    // The readers that run on the loaded settings at start-up.
    for (const auto& [key, value] : glimmet::Assets::config)
        glimmet::Assets::getConfig(key);
    glimmet::Helper::word("menu-label-play", true);
    glimmet::Helper::gameModeLookup("story");
    glimmet::Helper::convertDate("Sun Apr 20 13:57:14 GMT+0100 2014", "DAY DDth MMM YYYY TIME");
    glimmet::Helper::screenWidth = glimmet::Helper::stageWidth = 1280;
    glimmet::Helper::screenHeight = glimmet::Helper::stageHeight = 800;
    glimmet::Helper::calculateGridSize();
    glimmet::core::Random random(1);
    const glimmet::LetterManager letters(random);
    letters.getRandomLetter();
    return 0;
}
