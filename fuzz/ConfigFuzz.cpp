// libFuzzer entry point: arbitrary bytes as config.xml, through pugixml and the config reader.
#include "game/Assets.hpp"
#include "game/Helper.hpp"
#include "game/Services.hpp"
#include "game/data/LetterManager.hpp"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A fresh services object per input: nothing read from one input reaches the next.
    glimmet::Services content;
    const glimmet::Services::Current current(content);
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size))
        return 0;
    if (!glimmet::Assets::configProcess(doc))
        return 0;

    // The readers that run on the loaded settings at start-up.
    for (const auto& [key, value] : glimmet::services().config)
        glimmet::Assets::getConfig(key);
    glimmet::Helper::word("menu-label-play", true);
    glimmet::Helper::gameModeLookup("story");
    glimmet::Helper::convertDate("Sun Apr 20 13:57:14 GMT+0100 2014", "DAY DDth MMM YYYY TIME");
    glimmet::services().screenWidth = glimmet::services().stageWidth = 1280;
    glimmet::services().screenHeight = glimmet::services().stageHeight = 800;
    glimmet::Helper::calculateGridSize();
    glimmet::core::Random random(1);
    const glimmet::LetterManager letters(random);
    letters.getRandomLetter();
    return 0;
}
